// Capture from the desktop, files, clipboard and cursor, against windows with known pixels.
#include "capture/output/my_screen_shot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <thread>

#include "desktop_fixture.h"
#include "tests/support/scratch_folder.h"
#include "win32/scoped.h"
#include "win32/top_down_dib.h"

namespace vistrel {
namespace {

using capture_test::Pixels;

// Right and bottom are exclusive, as in any RECT: 264 - 200 gives 64 columns and 198 - 150 gives
// 48 rows. Area coordinates in the tests are screen coordinates less left and top.
constexpr RECT kArea{200, 150, 264, 198};  // 64 × 48, where the pattern window lies

// Never black, so that a black cursor block stands out.
std::uint32_t Pattern(int x, int y) {
    // Red grows with x up to 63 * 4 = 252 and green with y up to 47 * 5 = 235, so neither spills
    // into its neighbour and a capture shifted by one pixel no longer matches. Blue stays between
    // 0x40 and 0x7E, which is what keeps a pixel from being black. At (10, 10) the parts are 40,
    // 50 and 0x40 + 40.
    return static_cast<std::uint32_t>((x * 4) << 16 | (y * 5) << 8 | (0x40 + ((x + y) * 2 & 0x3F)));
}

SaveRequest Request(std::int32_t kind, std::int32_t colorDepth = 32) {
    SaveRequest r;
    r.kind = kind;
    r.colorDepth = colorDepth;
    r.jpegQuality = 90;
    return r;
}

// Works on its own copy, so it can wrap a Request(...) inside a list and leaves the caller's
// request alone.
SaveRequest Sized(SaveRequest r, std::int32_t sizeMode, std::int32_t scale, std::int32_t width, std::int32_t height) {
    r.sizeMode = sizeMode;
    r.scale = scale;
    r.width = width;
    r.height = height;
    return r;
}

// True for a folder as well as a file, which lets one helper check both.
bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A failing ASSERT here returns from this helper only; the calling test runs on with the failure
// recorded. Emptying first drops the formats left by earlier steps, so a bitmap from before is not
// mistaken for a new one.
void PutTextOnClipboard(const wchar_t* text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // The terminating zero is counted too: "keep" takes 5 * 2 = 10 bytes.
    const std::size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        std::memcpy(GlobalLock(memory), text, bytes);
        GlobalUnlock(memory);
        // After a successful SetClipboardData the memory belongs to the system, so it is freed
        // here only when the call fails.
        if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
    }
    CloseClipboard();
}

// Also false when the clipboard cannot be opened. The handle from GetClipboardData stays the
// clipboard's own and must not be freed.
bool ClipboardHasText() {
    if (!OpenClipboard(nullptr)) return false;
    const bool has = GetClipboardData(CF_UNICODETEXT) != nullptr;
    CloseClipboard();
    return has;
}

// The "Class::Method" texts of a trace log, in order.
std::vector<std::string> TracedMethods(const std::wstring& log) {
    std::vector<std::string> names;
    const std::string text = capture_test::ReadBytes(log);
    // Each text runs up to its line end, and the next search starts there. If the last line has no
    // end, substr takes the rest and the search from npos finds nothing, which ends the loop.
    for (std::size_t at = text.find("MyScreenShot::"); at != std::string::npos; at = text.find("MyScreenShot::", at)) {
        const std::size_t end = text.find("\r\n", at);
        names.push_back(text.substr(at, end - at));
        at = end;
    }
    return names;
}

// The pattern with the cursor's black block where the cursor's hot spot lies on `mouse` (in area coordinates).
Pixels WithCursor(Pixels pixels, const capture_test::BlockCursor& cursor, POINT mouse) {
    const RECT block = cursor.block();
    for (int y = block.top; y < block.bottom; ++y) {
        for (int x = block.left; x < block.right; ++x) {
            // The cursor image starts at the mouse less the hot spot. With the mouse on (20, 15),
            // hot spot (5, 4) and block {4, 3, 10, 7} it starts at (15, 11), so columns 19 to 24
            // and rows 14 to 17 turn black. Nothing is clipped here: the block has to lie wholly
            // inside the area.
            pixels.rgb[(mouse.y - cursor.hotSpot().y + y) * pixels.width + (mouse.x - cursor.hotSpot().x + x)] = 0;
        }
    }
    return pixels;
}

// A memory device context on a 32 bpp DIB section filled with one colour.
class Surface {
public:
    Surface(int width, int height, std::uint32_t fill) : width_(width), height_(height) {
        const BITMAPINFO info = win32::TopDown32Info(width, height);
        void* bits = nullptr;
        // The pixel memory belongs to the bitmap and lives as long as it does. Rows of 32 bpp have
        // no padding, so row y starts at y * width.
        bitmap_.reset(CreateDIBSection(dc_.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        bits_ = static_cast<std::uint32_t*>(bits);
        std::fill_n(bits_, width * height, fill);
        selected_.emplace(dc_.get(), bitmap_.get());
    }
    [[nodiscard]] HDC dc() const { return dc_.get(); }
    [[nodiscard]] Pixels pixels() const {
        // GDI may still hold drawing calls in its batch; without the flush the direct read of the
        // bits could miss them.
        GdiFlush();
        return capture_test::PixelsOf(width_, height_, [&](int x, int y) { return bits_[y * width_ + x]; });
    }

private:
    int width_, height_;
    win32::MemoryDc dc_{CreateCompatibleDC(nullptr)};
    win32::Bitmap bitmap_;
    std::uint32_t* bits_ = nullptr;
    // Declared last, hence destroyed first: the selection ends before the bitmap and the device
    // context go, as a bitmap should not be deleted while it is selected.
    std::optional<win32::SelectionGuard> selected_;
};

class ScreenShotTest : public testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test captures a window that
    // is not on the screen yet.
    void SetUp() override { ASSERT_TRUE(window_.waitUntilShown()); }

    // A capture of the pattern window without cursor.
    void capture(MyScreenShot& shot) {
        // Comparing with the window's known pixels at once means that later differences come from
        // the saving and not from the capture.
        ASSERT_TRUE(shot.GetHWndImage(GetDesktopWindow(), kArea, true));
        ASSERT_NE(shot.image(), nullptr);
        ASSERT_EQ(capture_test::PixelsOf(*shot.image()), window_.pixels());
    }

    capture_test::PatternWindow window_{kArea, Pattern};
    testing_support::ScratchFolder folder_;
};

TEST_F(ScreenShotTest, SavesEveryKindUnderOneBaseNameBmpFirst) {
    MyScreenShot shot;
    const std::wstring log = folder_ / L"trace.log";
    // Set before the capture, because the expected list below begins with the capture's own
    // methods.
    shot.SetTrace(TraceLog(log, true));
    shot.SetDrawCursor(true);
    ASSERT_TRUE(capture_test::PlaceMouse({kArea.left + 10, kArea.top + 10}));  // no cursor asked for all the same
    capture(shot);
    // Text put there beforehand shows whether the bitmap replaces the clipboard's whole content or
    // is merely added to it.
    PutTextOnClipboard(L"before");

    const std::wstring base = folder_ / L"shot";
    SaveRequest jpeg = Request(kSaveJpeg), png = Request(kSavePng);
    jpeg.progressive = 1;
    png.progressive = 1;
    EXPECT_TRUE(shot.Save({Request(kSaveBmp), jpeg, Request(kSaveGif, 0), png, Request(kSaveClipboard, 0)},
                          GetDesktopWindow(), base));

    EXPECT_EQ(capture_test::ReadBmp(base + L".bmp"), window_.pixels());
    EXPECT_EQ(capture_test::ReadPng(base + L".png"), window_.pixels());
    // JPEG is lossy, so its pixels cannot be compared exactly; the start-of-image marker and the
    // byte after it have to do.
    EXPECT_EQ(capture_test::ReadBytes(base + L".jpg").substr(0, 3), "\xFF\xD8\xFF");
    const std::string gif = capture_test::ReadBytes(base + L".gif");
    EXPECT_EQ(gif.substr(0, 4), "GIF8");
    // The GIF header holds width and height as little-endian 16-bit numbers from byte 6: 0x0040
    // and 0x0030. The length is passed because the text contains zero bytes.
    EXPECT_EQ(gif.substr(6, 4), std::string("\x40\x00\x30\x00", 4));  // 64 × 48
    EXPECT_EQ(capture_test::ReadClipboardBitmap(), window_.pixels());
    EXPECT_FALSE(ClipboardHasText());

    // The order is part of the check: the outputs follow the order of the requests, each one
    // resizing from the capture first. The file outputs then build their path, which the clipboard
    // output has no need of.
    const std::vector<std::string> expected = {
        "MyScreenShot::GetHWndImage", "MyScreenShot::InitHWndImage", "MyScreenShot::GetHDIB",
        "MyScreenShot::Save",         "MyScreenShot::Resize",        "MyScreenShot::SaveBMP",
        "MyScreenShot::CnvFilePath",  "MyScreenShot::Resize",        "MyScreenShot::SaveJPG",
        "MyScreenShot::CnvFilePath",  "MyScreenShot::Resize",        "MyScreenShot::SaveGIF",
        "MyScreenShot::CnvFilePath",  "MyScreenShot::Resize",        "MyScreenShot::SavePNG",
        "MyScreenShot::CnvFilePath",  "MyScreenShot::Resize",        "MyScreenShot::SaveClipBord"};
    EXPECT_EQ(TracedMethods(log), expected);
}

TEST_F(ScreenShotTest, EachOutputHasItsOwnDepthAndSizeAndTheCaptureStays) {
    MyScreenShot shot;
    capture(shot);
    const std::wstring base = folder_ / L"sized";
    // 50 % of 64 × 48 is 32 × 24. For the clipboard the width is the long side, so 16 counts, the
    // height follows as 48 * 16 / 64 = 12, and the 240 is ignored.
    EXPECT_TRUE(shot.Save({Sized(Request(kSaveBmp, 24), 2, 50, 0, 0), Request(kSavePng),
                           Sized(Request(kSaveClipboard, 0), 0x11, 100, 16, 240)},
                          GetDesktopWindow(), base));

    const std::string bmp = capture_test::ReadBytes(base + L".bmp");
    ASSERT_GE(bmp.size(), 54u);
    // Width and height are little-endian 32-bit numbers at offsets 18 and 22; the size check above
    // keeps these reads inside the file.
    EXPECT_EQ(bmp.substr(18, 8), std::string("\x20\0\0\0\x18\0\0\0", 8));  // 32 × 24
    EXPECT_EQ(bmp[28], 24);                                                // bits per pixel
    EXPECT_EQ(capture_test::ReadPng(base + L".png"), window_.pixels());    // not the halved image
    const auto clip = capture_test::ReadClipboardBitmap();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->width, 16);
    EXPECT_EQ(clip->height, 12);
    // Resizing for an output must not replace the stored capture, or the next Save would start
    // from a smaller image.
    ASSERT_NE(shot.image(), nullptr);
    EXPECT_EQ(capture_test::PixelsOf(*shot.image()), window_.pixels());
}

TEST_F(ScreenShotTest, NamesOutsideTheJapaneseCodePageAreWritten) {
    MyScreenShot shot;
    capture(shot);
    // Hangul and the emoji, a surrogate pair in UTF-16, cannot be expressed in code page 932. A
    // path that went through that code page would name another file and the reads below would
    // fail.
    const std::wstring base = folder_ / L"캡처 화면 😀";
    EXPECT_TRUE(shot.Save({Request(kSaveBmp), Request(kSavePng)}, GetDesktopWindow(), base));
    EXPECT_EQ(capture_test::ReadBmp(base + L".bmp"), window_.pixels());
    EXPECT_EQ(capture_test::ReadPng(base + L".png"), window_.pixels());
}

TEST_F(ScreenShotTest, WhatCannotBeWrittenIsLeftOutAndTheSaveGoesOn) {
    MyScreenShot shot;
    const std::wstring log = folder_ / L"trace.log";
    shot.SetTrace(TraceLog(log, true));
    capture(shot);
    const std::wstring missing = folder_ / L"missing";
    // The folder is never created, so both files fail, yet Save returns true: its result does not
    // tell whether the outputs were written.
    EXPECT_TRUE(shot.Save({Request(kSaveBmp), Request(kSavePng)}, GetDesktopWindow(), missing + L"\\shot"));
    EXPECT_FALSE(Exists(missing));
    // Each output left out says so in the trace.
    const std::string text = capture_test::ReadBytes(log);
    const std::string error = "\x83\x47\x83\x89\x81\x5B\r\n";  // エラー in code page 932
    std::size_t errors = 0;
    for (auto at = text.find(error); at != std::string::npos; at = text.find(error, at + 1)) ++errors;
    EXPECT_EQ(errors, 2u);

    // Unknown kinds write nothing; the outputs after them are still made.
    const std::wstring base = folder_ / L"after";
    EXPECT_TRUE(shot.Save({Request(0), Request(0x2), Request(kSaveBmp)}, GetDesktopWindow(), base));
    EXPECT_TRUE(Exists(base + L".bmp"));

    // Without a capture: no file and the clipboard as it was.
    MyScreenShot empty;
    EXPECT_EQ(empty.image(), nullptr);
    PutTextOnClipboard(L"keep");
    const std::wstring nothing = folder_ / L"nothing";
    // Save returns true here too. The clipboard must not be emptied before it is known that there
    // is an image to put on it.
    EXPECT_TRUE(empty.Save({Request(kSaveBmp), Request(kSaveClipboard, 0)}, GetDesktopWindow(), nothing));
    EXPECT_FALSE(Exists(nothing + L".bmp"));
    EXPECT_TRUE(ClipboardHasText());
}

// Another program may hold the clipboard open for a moment; it is given a short while to let go.
TEST_F(ScreenShotTest, ClipboardHeldElsewhere) {
    MyScreenShot shot;
    capture(shot);
    // The event is set only once the clipboard is open, so whoever waits for it knows that the
    // clipboard is taken. Both arguments are captured by value, as the thread outlives this call.
    const auto holdClipboard = [](int milliseconds, HANDLE opened) {
        return std::thread([=] {
            if (OpenClipboard(nullptr)) {
                SetEvent(opened);
                Sleep(static_cast<DWORD>(milliseconds));
                CloseClipboard();
            }
        });
    };
    // Manual reset: the event stays set after a wait until ResetEvent clears it. Left set, it
    // would let the second wait pass before the clipboard is held.
    const win32::KernelHandle opened(CreateEventW(nullptr, TRUE, FALSE, nullptr));

    std::thread briefly = holdClipboard(100, opened.get());
    ASSERT_EQ(WaitForSingleObject(opened.get(), 5000), WAIT_OBJECT_0);
    EXPECT_TRUE(shot.SaveClipBord(GetDesktopWindow(), *shot.image()));
    briefly.join();
    EXPECT_EQ(capture_test::ReadClipboardBitmap(), window_.pixels());

    PutTextOnClipboard(L"keep");
    ResetEvent(opened.get());
    // Held longer than the program waits, twice.
    std::thread tooLong = holdClipboard(1500, opened.get());
    ASSERT_EQ(WaitForSingleObject(opened.get(), 5000), WAIT_OBJECT_0);
    // SaveClipBord reports the failure, whereas Save carries on and returns true. The 1500 ms have
    // to cover both attempts.
    EXPECT_FALSE(shot.SaveClipBord(GetDesktopWindow(), *shot.image()));
    EXPECT_TRUE(shot.Save({Request(kSaveClipboard, 0)}, GetDesktopWindow(), folder_ / L"unused"));
    // The thread must have closed the clipboard before the text can be looked for.
    tooLong.join();
    EXPECT_TRUE(ClipboardHasText());
}

TEST_F(ScreenShotTest, CursorHotSpotLiesOnTheMousePosition) {
    const capture_test::BlockCursor cursor({4, 3, 10, 7}, {5, 4});
    ASSERT_NE(cursor.get(), nullptr);
    MyScreenShot shot;
    shot.SetDrawCursor(true);

    const POINT mouse{20, 15};  // in the area
    ASSERT_TRUE(capture_test::PlaceMouse({kArea.left + mouse.x, kArea.top + mouse.y}));
    // Mouse messages from the move lead to WM_SETCURSOR; handled after the SetCursor below, they
    // could replace the block cursor.
    capture_test::PumpMessages();
    SetCursor(cursor.get());
    EXPECT_EQ(shot.GetMouseCursor(), cursor.get());
    ASSERT_TRUE(shot.GetHWndImage(GetDesktopWindow(), kArea, false));
    EXPECT_EQ(capture_test::PixelsOf(*shot.image()), WithCursor(window_.pixels(), cursor, mouse));

    // Outside the area the cursor is clipped away.
    ASSERT_TRUE(capture_test::PlaceMouse({kArea.left - 40, kArea.top - 40}));
    ASSERT_TRUE(shot.GetHWndImage(GetDesktopWindow(), kArea, false));
    EXPECT_EQ(capture_test::PixelsOf(*shot.image()), window_.pixels());
}

// Over another thread's window the capture shows the cursor that thread set, and the input is detached again.
TEST_F(ScreenShotTest, CursorOfTheThreadUnderTheMouse) {
    const capture_test::BlockCursor ours({0, 0, 3, 3}, {0, 0});
    const capture_test::BlockCursor theirs({2, 2, 12, 5}, {7, 3});

    constexpr RECT kOtherArea{300, 150, 364, 198};
    // Auto reset: each wait uses up the signal, so one event can report first that the window is
    // ready and then that the cursor is set.
    const win32::KernelHandle ready(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    Pixels otherPixels;
    DWORD otherThread = 0;
    std::thread other([&] {
        // Created inside the thread, because a window belongs to the thread that makes it. The
        // mirrored pattern tells it apart from the fixture's window.
        capture_test::PatternWindow window(kOtherArea, [](int x, int y) { return Pattern(63 - x, y); });
        otherPixels = window.pixels();
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // a message queue before anyone posts to it
        // Written before the event is set and read after the wait, so the pixels and the thread id
        // need no lock.
        otherThread = GetCurrentThreadId();
        SetEvent(ready.get());
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            if (msg.message == WM_APP) {
                // SetCursor acts for the calling thread, so the handle is posted over and set
                // there.
                SetCursor(reinterpret_cast<HCURSOR>(msg.lParam));
                SetEvent(ready.get());
            }
            DispatchMessageW(&msg);
        }
    });
    ASSERT_EQ(WaitForSingleObject(ready.get(), 5000), WAIT_OBJECT_0);

    const POINT mouse{30, 20};
    EXPECT_TRUE(capture_test::PlaceMouse({kOtherArea.left + mouse.x, kOtherArea.top + mouse.y}));
    PostThreadMessageW(otherThread, WM_APP, 0, reinterpret_cast<LPARAM>(theirs.get()));
    EXPECT_EQ(WaitForSingleObject(ready.get(), 5000), WAIT_OBJECT_0);

    MyScreenShot shot;
    shot.SetDrawCursor(true);
    EXPECT_EQ(shot.GetMouseCursor(), theirs.get());
    // Detached again: a cursor this thread sets no longer reaches the other thread.
    SetCursor(ours.get());
    EXPECT_EQ(shot.GetMouseCursor(), theirs.get());
    EXPECT_TRUE(shot.GetHWndImage(GetDesktopWindow(), kOtherArea, false));
    ASSERT_NE(shot.image(), nullptr);
    EXPECT_EQ(capture_test::PixelsOf(*shot.image()), WithCursor(otherPixels, theirs, mouse));

    // WM_QUIT ends the loop, and the window is destroyed by its own thread. The join comes before
    // the locals that the thread holds by reference go away.
    PostThreadMessageW(otherThread, WM_QUIT, 0, 0);
    other.join();
}

TEST_F(ScreenShotTest, DrawBmpPaintsTheCaptureAsLargeAsTheWindow) {
    // Its blue part of 0xFF is above the pattern's highest, 0x7E, so no painted pixel can pass for
    // an untouched one.
    constexpr std::uint32_t kMarker = 0xFF00FF;
    const Pixels untouched = capture_test::PixelsOf(100, 80, [](int, int) { return kMarker; });
    MyScreenShot shot;
    Surface surface(100, 80, kMarker);
    EXPECT_FALSE(shot.DrawBMP(window_.hwnd(), surface.dc()));  // nothing captured yet
    EXPECT_EQ(surface.pixels(), untouched);

    capture(shot);
    EXPECT_TRUE(shot.DrawBMP(window_.hwnd(), surface.dc()));
    // The 64 × 48 capture lands in the top left corner at its own size; the rest of the 100 × 80
    // surface must keep the marker.
    const Pixels expected = capture_test::PixelsOf(
        100, 80, [&](int x, int y) { return x < 64 && y < 48 ? window_.pixels().at(x, y) : kMarker; });
    EXPECT_EQ(surface.pixels(), expected);

    shot.InitHWndImage();
    EXPECT_EQ(shot.image(), nullptr);
}

}  // namespace
}  // namespace vistrel

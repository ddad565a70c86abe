// Saving from selection mode as a user does it: a known picture on the screen, a selection dragged over part of
// it, the save keys, and the files, clipboard and settings that result, read back with the system's decoders.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "support/clipboard.h"
#include "support/image_file.h"
#include "support/frame.h"
#include "support/input.h"
#include "support/pattern_window.h"
#include "support/pixels.h"
#include "support/run_folder.h"
#include "support/settings_file.h"
#include "support/trace_log.h"
#include "support/vistrel_app.h"

namespace {

using namespace e2e;
using Names = std::set<std::wstring>;

constexpr RECT kPatternRect{200, 150, 600, 450};
// Inside the pattern, across bars and board, with corners off the 8-pixel grid.
constexpr RECT kSelection{250, 181, 533, 397};
constexpr double kMinJpegPsnr = 35;  // dB; the default quality is 100
constexpr WORD kEndSelectionCommand = 40002;
constexpr int kCompositorBand = 8;  // pixels

RECT Offset(RECT r, int dx, int dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}
RECT Inset(RECT r, int d) {
    return {r.left + d, r.top + d, r.right - d, r.bottom - d};
}

// For messages: UTF-8, since the code page cannot show every name.
std::string Text(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The folder name the default template "%Y-%m-%d" gives today.
std::wstring Today() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    wchar_t text[16];
    std::swprintf(text, 16, L"%04u-%02u-%02u", now.wYear, now.wMonth, now.wDay);
    return text;
}

Names FilesIn(const fs::path& folder) {
    Names names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) names.insert(entry.path().filename().wstring());
    return names;
}

// Every file and folder below `folder`, as paths relative to it.
Names TreeOf(const fs::path& folder) {
    Names names;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(folder, error))
        names.insert(entry.path().lexically_relative(folder).wstring());
    return names;
}

// The picture in `file` against `expected`: pixel for pixel for the lossless formats, by PSNR for JPEG.
::testing::AssertionResult Shows(const fs::path& file, const Pixels& expected) {
    const std::optional<DecodedImage> image = DecodeImage(file);
    if (!image) return ::testing::AssertionFailure() << Text(file) << " is missing or cannot be decoded";
    const std::wstring extension = file.extension().wstring();
    const ImageFormat format = extension == L".bmp"   ? ImageFormat::bmp
                               : extension == L".png" ? ImageFormat::png
                               : extension == L".gif" ? ImageFormat::gif
                                                      : ImageFormat::jpeg;
    if (image->format != format) return ::testing::AssertionFailure() << Text(file) << " holds another format";
    if (format == ImageFormat::png && !image->opaque)
        return ::testing::AssertionFailure() << Text(file) << " has transparent pixels";
    if (format != ImageFormat::jpeg) {
        auto same = SamePixels(image->pixels, expected);
        return same ? same : same << " in " << Text(file);
    }
    if (image->pixels.width != expected.width || image->pixels.height != expected.height)
        return SamePixels(image->pixels, expected) << " in " << Text(file);
    const double quality = Psnr(image->pixels, expected);
    if (quality >= kMinJpegPsnr) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Text(file) << ": PSNR " << quality << " dB";
}

class Saving : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(FindProgramWindow(kMainClass), nullptr) << "a capture program still runs";
        ASSERT_TRUE(ClearClipboard());
        pattern_.emplace(run_, kPatternRect);
    }

    // The image folder lies in the run folder.
    void WriteSettings(std::vector<IniEntry> entries = {}) {
        entries.insert(entries.begin(), {L"SaveDir", L"path", images_.wstring()});
        WriteSettingsFile(run_.settings(), entries);
    }

    // Starts the program, turns selection mode on with the hotkey and drags `selection`.
    void StartSelecting(RECT selection = kSelection) {
        app_.emplace(run_);
        ASSERT_TRUE(PressKeys({VK_CONTROL, VK_SHIFT, 'E'}));
        overlay_ = WaitForVisibleWindow(kOverlayClass, app_->id());
        ASSERT_NE(overlay_, nullptr) << "the hotkey did not show the overlay";
        ASSERT_TRUE(InFront());
        ASSERT_TRUE(Drag({selection.left, selection.top}, {selection.right, selection.bottom}));
        ASSERT_TRUE(WaitForFrame(app_->id(), selection));
    }

    // The accelerator keys need only a window of the program in the front: the program translates them for the
    // overlay whichever of its windows has the focus.
    ::testing::AssertionResult ProgramInFront() {
        DWORD owner = 0;
        if (WaitUntil([&] { return GetWindowThreadProcessId(GetForegroundWindow(), &owner) && owner == app_->id(); }))
            return ::testing::AssertionSuccess();
        wchar_t name[64] = L"";
        GetClassNameW(GetForegroundWindow(), name, 64);
        return ::testing::AssertionFailure() << "no window of the program is in the front but a window of class "
                                             << std::string(name, name + wcslen(name));
    }

    ::testing::AssertionResult InFront() {
        if (WaitUntil([&] { return GetForegroundWindow() == overlay_; })) return ::testing::AssertionSuccess();
        wchar_t name[64] = L"";
        GetClassNameW(GetForegroundWindow(), name, 64);
        return ::testing::AssertionFailure()
               << "the overlay is not in the front but a window of class " << std::string(name, name + wcslen(name));
    }

    // Presses Ctrl (+ Shift) + `key` in selection mode. The tests then wait for the outputs themselves: a message
    // sent to the program is no sign that the save has ended, since Wine lets the program answer it from inside
    // the save while it waits for another program.
    void PressSave(WORD key, bool shift = false) {
        ASSERT_TRUE(ProgramInFront());
        ASSERT_TRUE(shift ? PressKeys({VK_CONTROL, VK_SHIFT, key}) : PressKeys({VK_CONTROL, key}));
    }

    // Waits until the program has written and closed `file`.
    static ::testing::AssertionResult Written(const fs::path& file) {
        if (WaitUntil([&] { return FileClosed(file); })) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << Text(file) << " was not written";
    }

    // Ends selection mode by a posted command, which the program takes only after the message it handles now:
    // once the overlay is hidden, a save that has begun is over.
    ::testing::AssertionResult EndSelectionMode() {
        if (!PostCommand(overlay_, kEndSelectionCommand)) return ::testing::AssertionFailure() << "post failed";
        if (WaitUntil([&] { return !IsWindowVisible(overlay_); })) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "selection mode does not end";
    }

    [[nodiscard]] fs::path Dated() const { return images_ / Today(); }
    [[nodiscard]] int StoredSerial() const { return ReadSettingInt(run_.settings(), L"SaveDir", L"NowFileNo", -1); }

    // The clipboard holds a bitmap put there after the clipboard was at `sequence` (GetClipboardSequenceNumber),
    // and it shows `expected`. Emptying the clipboard right before a save would make Wine's clipboard manager
    // busy with it just when the program wants it, so the tests compare sequence numbers instead.
    ::testing::AssertionResult ClipboardShows(const Pixels& expected, DWORD sequence = 0) {
        std::optional<Pixels> seen;
        if (!WaitUntil(
                [&] { return GetClipboardSequenceNumber() != sequence && (seen = ClipboardBitmap()).has_value(); },
                10s))
            return ::testing::AssertionFailure() << "no new bitmap on the clipboard";
        return SamePixels(*seen, expected) << " on the clipboard";
    }

    RunFolder run_ = RunFolder::for_current_test();
    fs::path images_ = run_.file(L"images");
    std::optional<PatternWindow> pattern_;
    std::optional<VistrelApp> app_;
    HWND overlay_ = nullptr;
};

TEST_F(Saving, CtrlSWritesEveryChosenFormatUnderOneNameAndCopies) {
    // A new dated folder starts the serial numbers again, whatever was stored.
    WriteSettings({{L"File", L"Kind", L"69905"}, {L"SaveDir", L"NowFileNo", L"41"}});
    ASSERT_NO_FATAL_FAILURE(StartSelecting());
    ASSERT_NO_FATAL_FAILURE(PressSave('S'));

    const Pixels expected = pattern_->expected(kSelection, 0);
    // The clipboard comes last of the five outputs.
    for (const wchar_t* name : {L"0001.bmp", L"0001.jpg", L"0001.gif", L"0001.png"})
        ASSERT_TRUE(Written(Dated() / name));
    EXPECT_TRUE(ClipboardShows(expected));
    EXPECT_EQ(FilesIn(Dated()), (Names{L"0001.bmp", L"0001.gif", L"0001.jpg", L"0001.png"}));
    for (const wchar_t* name : {L"0001.bmp", L"0001.png", L"0001.gif", L"0001.jpg"}) {
        EXPECT_TRUE(Shows(Dated() / name, expected));
    }
    EXPECT_EQ(StoredSerial(), 1);
    EXPECT_EQ(app_->close(overlay_), 0u);
    EXPECT_EQ(StoredSerial(), 1);
}

TEST_F(Saving, FormatKeysWriteOneOutputEachAndSerialsStepOverTakenNames) {
    WriteSettings();
    ASSERT_NO_FATAL_FAILURE(StartSelecting());
    const Pixels expected = pattern_->expected(kSelection, 0);

    struct Step {
        WORD key;
        const wchar_t* file;  // null: the clipboard
        int serial;
    };
    const Step steps[] = {
        {'B', L"0001.bmp", 1},
        {'J', L"0002.jpg", 2},
        // 0003 is taken by a file of another kind (made before this step).
        {'G', L"0004.gif", 4},
        {'P', L"0005.png", 5},
        // The clipboard uses up a number too.
        {'C', nullptr, 6},
        {'B', L"0007.bmp", 7},
    };
    Names files;
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string("Ctrl+") + char(step.key));
        if (step.serial == 4) {
            WriteWholeFile(Dated() / L"0003.png", "not a picture");
            files.insert(L"0003.png");
        }
        const DWORD clipboard = GetClipboardSequenceNumber();
        ASSERT_NO_FATAL_FAILURE(PressSave(step.key));
        if (step.file != nullptr) {
            ASSERT_TRUE(Written(Dated() / step.file));
            files.insert(step.file);
            EXPECT_TRUE(Shows(Dated() / step.file, expected));
        } else {
            EXPECT_TRUE(ClipboardShows(expected, clipboard));
        }
        EXPECT_EQ(FilesIn(Dated()), files);
        EXPECT_EQ(StoredSerial(), step.serial);
    }
    EXPECT_EQ(app_->close(overlay_), 0u);
}

struct KindCase {
    const wchar_t* kind;
    const wchar_t* file;
    bool clipboard;

    friend void PrintTo(const KindCase& c, std::ostream* out) {
        *out << "Kind=" << std::string(c.kind, c.kind + wcslen(c.kind));
    }
};

class SavingKinds : public Saving, public ::testing::WithParamInterface<KindCase> {};

TEST_P(SavingKinds, CtrlSWritesTheKindsOfTheSetting) {
    WriteSettings({{L"File", L"Kind", GetParam().kind}});
    ASSERT_NO_FATAL_FAILURE(StartSelecting());
    ASSERT_NO_FATAL_FAILURE(PressSave('S'));
    const Pixels expected = pattern_->expected(kSelection, 0);
    ASSERT_TRUE(Written(Dated() / GetParam().file));
    if (GetParam().clipboard) {
        EXPECT_TRUE(ClipboardShows(expected));
    }
    ASSERT_TRUE(EndSelectionMode());
    EXPECT_EQ(FilesIn(Dated()), Names{GetParam().file});
    EXPECT_TRUE(Shows(Dated() / GetParam().file, expected));
    EXPECT_EQ(IsClipboardFormatAvailable(CF_BITMAP) != FALSE, GetParam().clipboard);
    EXPECT_EQ(app_->close(overlay_), 0u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SavingKinds,
                         ::testing::Values(KindCase{L"65537", L"0001.bmp", true},
                                           // Not a number: read as 0, which means JPEG only.
                                           KindCase{L"abc", L"0001.jpg", false}));

TEST_F(Saving, WholeScreenCommandsCaptureTheVirtualScreen) {
    WriteSettings({{L"File", L"Kind", L"69905"}});
    ASSERT_NO_FATAL_FAILURE(StartSelecting());
    ASSERT_NO_FATAL_FAILURE(PressSave('S', true));

    const RECT screen = VirtualScreen();
    const int width = screen.right - screen.left, height = screen.bottom - screen.top;
    for (const wchar_t* name : {L"0001.bmp", L"0001.jpg", L"0001.gif", L"0001.png"})
        ASSERT_TRUE(Written(Dated() / name));
    std::optional<Pixels> clipboard;
    ASSERT_TRUE(WaitUntil([&] { return (clipboard = ClipboardBitmap()).has_value(); })) << "no bitmap on the clipboard";
    EXPECT_EQ(FilesIn(Dated()), (Names{L"0001.bmp", L"0001.gif", L"0001.jpg", L"0001.png"}));
    const std::optional<DecodedImage> bmp = DecodeImage(Dated() / L"0001.bmp");
    ASSERT_TRUE(bmp);
    ASSERT_EQ(bmp->pixels.width, width);
    ASSERT_EQ(bmp->pixels.height, height);
    EXPECT_TRUE(SamePixels(*clipboard, bmp->pixels)) << "clipboard and BMP of one capture differ";
    // The pattern in its place, with no trace of the selection frame that lay over it. The compositor under Wine
    // (xcompmgr) darkens a band right of and below the frame window on the screen itself; that band is left out.
    Pixels pattern_part = Crop(bmp->pixels, Offset(kPatternRect, -screen.left, -screen.top));
    const Pixels pattern_expected = pattern_->expected(kPatternRect, 0);
    const RECT frame = Offset(kSelection, -kPatternRect.left, -kPatternRect.top);
    for (const RECT band : {RECT{frame.right, frame.top, frame.right + kCompositorBand, frame.bottom + kCompositorBand},
                            RECT{frame.left, frame.bottom, frame.right, frame.bottom + kCompositorBand}}) {
        for (int y = band.top; y < band.bottom; ++y)
            for (int x = band.left; x < band.right; ++x)
                pattern_part.rows[static_cast<std::size_t>(y) * pattern_part.width + x] = pattern_expected.at(x, y);
    }
    EXPECT_TRUE(SamePixels(pattern_part, pattern_expected));
    const std::optional<DecodedImage> png = DecodeImage(Dated() / L"0001.png");
    ASSERT_TRUE(png);
    EXPECT_TRUE(SamePixels(png->pixels, bmp->pixels)) << "PNG and BMP of one capture differ";
    for (const wchar_t* name : {L"0001.gif", L"0001.jpg"}) {
        const std::optional<DecodedImage> image = DecodeImage(Dated() / name);
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(image->pixels.width, width) << name;
        EXPECT_EQ(image->pixels.height, height) << name;
    }

    ASSERT_NO_FATAL_FAILURE(PressSave('B', true));
    ASSERT_TRUE(Written(Dated() / L"0002.bmp"));
    const std::optional<DecodedImage> next = DecodeImage(Dated() / L"0002.bmp");
    ASSERT_TRUE(next);
    EXPECT_EQ(next->pixels.width, width);
    EXPECT_EQ(next->pixels.height, height);
    EXPECT_EQ(app_->close(overlay_), 0u);
}

class SavingCursor : public Saving, public ::testing::WithParamInterface<int> {};

TEST_P(SavingCursor, CursorIsInThePictureOnlyWhenAsked) {
    WriteSettings({{L"Screen", L"CursorCaptureMode", std::to_wstring(GetParam())}});
    ASSERT_NO_FATAL_FAILURE(StartSelecting());
    const POINT pointer{390, 290};
    ASSERT_TRUE(MoveMouse(pointer));
    ASSERT_NO_FATAL_FAILURE(PressSave('B'));
    ASSERT_TRUE(Written(Dated() / L"0001.bmp"));

    const std::optional<DecodedImage> image = DecodeImage(Dated() / L"0001.bmp");
    ASSERT_TRUE(image);
    const Pixels expected = pattern_->expected(kSelection, 0);
    if (GetParam() == 0) {
        EXPECT_TRUE(SamePixels(image->pixels, expected));
    } else {
        // Inside the frame the overlay shows the move cursor; the busy cursor of the save must not be in the
        // picture.
        const POINT at{pointer.x - kSelection.left, pointer.y - kSelection.top};
        const std::optional<Pixels> with_move = WithCursor(expected, LoadCursorW(nullptr, IDC_SIZEALL), at);
        ASSERT_TRUE(with_move);
        EXPECT_FALSE(SamePixels(*with_move, expected)) << "the move cursor draws nothing here";
        EXPECT_TRUE(SamePixels(image->pixels, *with_move));
    }
    EXPECT_EQ(app_->close(overlay_), 0u);
}

INSTANTIATE_TEST_SUITE_P(CursorCaptureMode, SavingCursor, ::testing::Values(0, 1));

class SavingStillImage : public Saving, public ::testing::WithParamInterface<int> {};

TEST_P(SavingStillImage, StillImageKeepsTheScreenOfTheStartOfSelectionMode) {
    const bool still = GetParam() == 1;
    WriteSettings({{L"Screen", L"StillImageMode", std::to_wstring(GetParam())}});
    ASSERT_NO_FATAL_FAILURE(StartSelecting());
    // Inside the frame, where the overlay (alpha 1 of 255) changes the screen by a level at most.
    const RECT inside = Inset(kSelection, 12);
    // The screen changes from `at_start` (as selection mode began) to `now`; the save `name` holds what selection
    // mode shows: the still image of the start, or the screen as it is.
    const auto change_and_save = [&](int at_start, int now, const wchar_t* name) {
        ASSERT_TRUE(pattern_->show_variant(now));
        if (still) {
            EXPECT_TRUE(WaitUntil([&] { return pattern_->on_screen(at_start, inside, 2); }, 2s))
                << "the still image does not show the screen of the start of selection mode";
        } else {
            ASSERT_TRUE(WaitUntil([&] { return pattern_->on_screen(now, inside, 2); })) << "the change does not show";
        }
        // Under Wine without a window manager the desktop may take the front from an overlay shown again, where a
        // user would click the overlay.
        ASSERT_TRUE(WaitUntil([&] {
            if (GetForegroundWindow() == GetDesktopWindow()) SetForegroundWindow(overlay_);
            return GetForegroundWindow() == overlay_;
        })) << "the overlay is not in the front";
        ASSERT_NO_FATAL_FAILURE(PressSave('B'));
        ASSERT_TRUE(Written(Dated() / name));
        EXPECT_TRUE(Shows(Dated() / name, pattern_->expected(kSelection, still ? at_start : now)));
    };
    ASSERT_NO_FATAL_FAILURE(change_and_save(0, 1, L"0001.bmp"));

    // Selection mode once more: the screen of its own start, not the picture the first one held (the memory of a
    // still image is kept for the next capture).
    ASSERT_TRUE(PressKeys({VK_CONTROL, VK_SHIFT, 'E'}));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(overlay_); })) << "selection mode did not end";
    ASSERT_TRUE(PressKeys({VK_CONTROL, VK_SHIFT, 'E'}));
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(overlay_) != FALSE; })) << "selection mode did not start";
    ASSERT_TRUE(InFront());
    ASSERT_TRUE(WaitForFrame(app_->id(), kSelection));
    ASSERT_NO_FATAL_FAILURE(change_and_save(1, 0, L"0002.bmp"));
    EXPECT_EQ(app_->close(overlay_), 0u);
}

INSTANTIATE_TEST_SUITE_P(StillImageMode, SavingStillImage, ::testing::Values(0, 1));

// Over a part of the screen in the frame's own colour the pixels cannot tell when the frame has gone; the save then
// waits its longest, and the picture still holds no trace of the frame (its bottom edge lies on the board).
TEST_F(Saving, FrameOverItsOwnColourIsLeftOutAsWell) {
    constexpr RECT kOnRedBar{305, 181, 345, 397};
    WriteSettings({{L"Screen", L"LineColor2", std::to_wstring(RGB(255, 0, 0))}});
    ASSERT_NO_FATAL_FAILURE(StartSelecting(kOnRedBar));
    ASSERT_NO_FATAL_FAILURE(PressSave('B'));
    ASSERT_TRUE(Written(Dated() / L"0001.bmp"));
    EXPECT_TRUE(Shows(Dated() / L"0001.bmp", pattern_->expected(kOnRedBar, 0)));
    EXPECT_EQ(app_->close(overlay_), 0u);
}

TEST_F(Saving, SelectionModeGoesOnAfterASaveByDefault) {
    WriteSettings();
    ASSERT_NO_FATAL_FAILURE(StartSelecting());
    // Both keys wait in the program's queue; the second saves only if selection mode is still on.
    ASSERT_NO_FATAL_FAILURE(PressSave('B'));
    ASSERT_NO_FATAL_FAILURE(PressSave('J'));
    EXPECT_TRUE(Written(Dated() / L"0001.bmp"));
    EXPECT_TRUE(Written(Dated() / L"0002.jpg"));
    EXPECT_EQ(app_->close(overlay_), 0u);
}

TEST_F(Saving, SavedFlagEndsSelectionModeAfterTheSave) {
    WriteSettings({{L"SelModeOffFlag", L"Saved", L"1"}});
    ASSERT_NO_FATAL_FAILURE(StartSelecting());
    ASSERT_NO_FATAL_FAILURE(PressSave('B'));
    EXPECT_TRUE(Written(Dated() / L"0001.bmp"));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(overlay_) && !FrameShows(app_->id()); }));
    EXPECT_EQ(app_->close(overlay_), 0u);
}

TEST_F(Saving, FolderThatCannotBeMadeGetsNothingAndTheProgramRunsOn) {
    // A file stands where a folder of the path would have to be.
    WriteWholeFile(run_.file(L"blocker"), "a file");
    images_ = run_.file(L"blocker") / L"images";
    WriteSettings({{L"File", L"Kind", L"69905"}});
    const Names before = TreeOf(run_.path());
    ASSERT_NO_FATAL_FAILURE(StartSelecting());
    ASSERT_NO_FATAL_FAILURE(PressSave('S'));

    // The clipboard needs no folder, and it comes after the files.
    EXPECT_TRUE(ClipboardShows(pattern_->expected(kSelection, 0)));
    ASSERT_TRUE(EndSelectionMode());
    EXPECT_EQ(TreeOf(run_.path()), before);
    EXPECT_EQ(ReadWholeFile(run_.file(L"blocker")), "a file");
    // Selection mode still works, with the selection of before.
    ASSERT_TRUE(PressKeys({VK_CONTROL, VK_SHIFT, 'E'}));
    EXPECT_EQ(WaitForVisibleWindow(kOverlayClass, app_->id()), overlay_) << "the hotkey did not show the overlay";
    EXPECT_TRUE(WaitUntil([&] { return FrameShows(app_->id()); })) << "the frame is not shown";
    EXPECT_TRUE(WaitForFrame(app_->id(), kSelection));
    EXPECT_EQ(app_->close(overlay_), 0u);
}

TEST_F(Saving, FolderNameOutsideTheJapaneseCodePageIsWritten) {
    images_ = run_.file(L"\uC774\uBBF8\uC9C0 \U0001F600");  // Korean "image" and an emoji
    WriteSettings();
    ASSERT_NO_FATAL_FAILURE(StartSelecting());
    ASSERT_NO_FATAL_FAILURE(PressSave('P'));
    ASSERT_TRUE(Written(Dated() / L"0001.png"));
    EXPECT_EQ(FilesIn(Dated()), Names{L"0001.png"});
    EXPECT_TRUE(Shows(Dated() / L"0001.png", pattern_->expected(kSelection, 0)));
    EXPECT_EQ(app_->close(overlay_), 0u);
}

// A hand-edited folder template may name nested folders; each part is a folder of its own, ".." and empty parts
// are dropped, and nothing is made outside the image folder.
TEST_F(Saving, FolderTemplateMakesNestedFoldersInsideTheImageFolder) {
    WriteSettings({{L"SaveDir", L"DirFormat", L"..\\%Y/%m\\\\"}});
    SYSTEMTIME now;
    GetLocalTime(&now);
    wchar_t year[8], month[8];
    std::swprintf(year, 8, L"%04u", now.wYear);
    std::swprintf(month, 8, L"%02u", now.wMonth);
    Names expected = TreeOf(run_.path());
    ASSERT_NO_FATAL_FAILURE(StartSelecting());
    ASSERT_NO_FATAL_FAILURE(PressSave('B'));
    const fs::path folder = images_ / year / month;
    ASSERT_TRUE(Written(folder / L"0001.bmp"));
    EXPECT_TRUE(Shows(folder / L"0001.bmp", pattern_->expected(kSelection, 0)));
    EXPECT_EQ(app_->close(overlay_), 0u);
    for (const fs::path& made : {fs::path(L"images"), fs::path(L"images") / year, fs::path(L"images") / year / month,
                                 fs::path(L"images") / year / month / L"0001.bmp"})
        expected.insert(made.wstring());
    EXPECT_EQ(TreeOf(run_.path()), expected);
}

// When no file path can be made, the clipboard output of the command is still made; each file is left out with an
// error line, and no serial number is used up.
class SavingWithoutAPath : public Saving, public ::testing::WithParamInterface<const char*> {};

TEST_P(SavingWithoutAPath, ClipboardIsStillMadeAndEachFileSaysItIsLeftOut) {
    const std::string_view reason = GetParam();
    images_ = reason == "EmptyImageFolder" ? fs::path() : run_.file(std::wstring(250, L'l'));
    WriteSettings(
        {{L"File", L"Kind", L"69905"}, {L"SaveDir", L"NowFileNo", L"7"}, {L"LogFile", L"OutputLogFlag", L"1"}});
    const Names before = TreeOf(run_.path());
    ASSERT_NO_FATAL_FAILURE(StartSelecting());
    const DWORD sequence = GetClipboardSequenceNumber();
    ASSERT_NO_FATAL_FAILURE(PressSave('S'));

    EXPECT_TRUE(ClipboardShows(pattern_->expected(kSelection, 0), sequence));
    ASSERT_TRUE(EndSelectionMode());
    EXPECT_EQ(StoredSerial(), 7);
    EXPECT_EQ(app_->close(overlay_), 0u);
    Names after = TreeOf(run_.path());
    after.erase(L"Vistrel.log");
    EXPECT_EQ(after, before);

    const std::vector<std::string> texts = TraceTexts(run_.log());
    const auto path = std::find(texts.begin(), texts.end(), "MyDrawWindow::getFilePath");
    ASSERT_NE(path, texts.end()) << "no getFilePath line in the trace";
    const auto errors =
        std::find_if(std::next(path), texts.end(), [](const std::string& t) { return t != kTraceError; });
    EXPECT_EQ(errors - std::next(path), 4) << "one error line per file";
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "MyScreenShot::SaveClipBord"), 1);
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.starts_with("MyScreenShot::CnvFilePath"); }),
              0);
}

INSTANTIATE_TEST_SUITE_P(Reasons, SavingWithoutAPath, ::testing::Values("EmptyImageFolder", "ImageFolderTooLong"),
                         [](const auto& info) { return std::string(info.param); });

// The trace names the path of every file as it is formed, after the writer's own line; the clipboard has none.
TEST_F(Saving, TraceHasAPathLineForEachFile) {
    WriteSettings({{L"File", L"Kind", L"69905"}, {L"LogFile", L"OutputLogFlag", L"1"}});
    ASSERT_NO_FATAL_FAILURE(StartSelecting());
    ASSERT_NO_FATAL_FAILURE(PressSave('S'));
    for (const wchar_t* name : {L"0001.bmp", L"0001.jpg", L"0001.gif", L"0001.png"})
        ASSERT_TRUE(Written(Dated() / name));
    EXPECT_TRUE(ClipboardShows(pattern_->expected(kSelection, 0)));
    EXPECT_EQ(app_->close(overlay_), 0u);

    std::vector<std::string> saving;
    const std::vector<std::string> texts = TraceTexts(run_.log());
    for (auto at = std::find(texts.begin(), texts.end(), "MyScreenShot::Save"); at != texts.end(); ++at) {
        if (!at->starts_with("MyScreenShot::")) continue;
        saving.push_back(*at);
        if (*at == "MyScreenShot::SaveClipBord") break;
    }
    const std::vector<std::string> expected = {
        "MyScreenShot::Save",        "MyScreenShot::Resize", "MyScreenShot::SaveBMP",
        "MyScreenShot::CnvFilePath", "MyScreenShot::Resize", "MyScreenShot::SaveJPG",
        "MyScreenShot::CnvFilePath", "MyScreenShot::Resize", "MyScreenShot::SaveGIF",
        "MyScreenShot::CnvFilePath", "MyScreenShot::Resize", "MyScreenShot::SavePNG",
        "MyScreenShot::CnvFilePath", "MyScreenShot::Resize", "MyScreenShot::SaveClipBord"};
    EXPECT_EQ(saving, expected);
}

}  // namespace

/*
 * Turns patterns, images, BMP and PNG files, the clipboard and the screen into one form, Pixels
 * with the top byte cleared, so that plain equality compares any two of them. PatternWindow
 * computes its Pixels once, paints from them and later compares the desktop with the same data. A
 * window paints only while its thread handles messages, so the waits here go through WaitUntil,
 * which pumps them between checks. Failures come back as an empty optional or false, leaving the
 * verdict to the test.
 */
#include "desktop_fixture.h"

#include <png.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "imaging/win32_dib.h"
#include "win32/scoped.h"
#include "win32/top_down_dib.h"

namespace capture_test {

namespace {

constexpr wchar_t kPatternClass[] = L"CaptureTestPattern";

// Copies with memcpy because header fields such as the one at 18 need not be aligned. The caller
// checks the size first.
std::uint32_t ReadU32(const std::string& bytes, std::size_t at) {
    std::uint32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

std::uint16_t ReadU16(const std::string& bytes, std::size_t at) {
    std::uint16_t v;
    std::memcpy(&v, bytes.data() + at, 2);
    return v;
}

// Reads the rows of a top-down 32 bpp DIB of width × height from the bitmap.
std::optional<Pixels> PixelsOfBitmap(HBITMAP bitmap, int width, int height) {
    BITMAPINFO info = vistrel::win32::TopDown32Info(width, height);
    Pixels p{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
    const vistrel::win32::WindowDc screen(nullptr);
    // GetDIBits returns the number of rows it copied, so a partial copy counts as failure too.
    if (GetDIBits(screen.get(), bitmap, 0, static_cast<UINT>(height), p.rgb.data(), &info, DIB_RGB_COLORS) != height) {
        return std::nullopt;
    }
    // The fourth byte of a 32 bpp pixel carries no defined colour and would upset the comparison.
    for (auto& v : p.rgb) v &= 0xFFFFFF;
    return p;
}

}  // namespace

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Pixels.
// The stream is set back to decimal for whatever is printed next.
void PrintTo(const Pixels& pixels, std::ostream* out) {
    *out << pixels.width << "x" << pixels.height << " {" << std::hex;
    for (std::size_t i = 0; i < pixels.rgb.size() && i < 8; ++i) *out << (i ? ", " : "") << pixels.rgb[i];
    *out << (pixels.rgb.size() > 8 ? ", ...}" : "}") << std::dec;
}

Pixels PixelsOf(int width, int height, const Pattern& pattern) {
    Pixels p{width, height, {}};
    p.rgb.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) p.rgb.push_back(pattern(x, y) & 0xFFFFFF);
    return p;
}

Pixels PixelsOf(const vistrel::imaging::Image& image) {
    const int bytes = image.bitsPerPixel() / 8;
    return PixelsOf(image.width(), image.height(), [&](int x, int y) {
        const std::uint8_t* px = image.row(y) + bytes * x;
        // Bytes lie blue, green, red: 60 40 20 in memory becomes 0x204060. A fourth byte is
        // ignored.
        return static_cast<std::uint32_t>(px[0] | px[1] << 8 | px[2] << 16);
    });
}

std::string ReadBytes(const std::filesystem::path& file) {
    // Binary mode keeps CR LF pairs intact. A file that cannot be opened gives an empty string,
    // which both picture readers reject.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::optional<Pixels> ReadBmp(const std::filesystem::path& file) {
    const std::string bytes = ReadBytes(file);
    // 54 bytes are the 14-byte file header and the 40-byte info header, so the fixed offsets read
    // below are all inside.
    if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0) return std::nullopt;
    const std::uint32_t offset = ReadU32(bytes, 10);
    const int width = static_cast<int>(ReadU32(bytes, 18));
    const int signedHeight = static_cast<int>(ReadU32(bytes, 22));
    const int bits = ReadU16(bytes, 28);
    if ((bits != 24 && bits != 32) || width < 1 || signedHeight == 0) return std::nullopt;
    const int height = signedHeight < 0 ? -signedHeight : signedHeight;
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 * 4 = 16
    // bytes, one of them padding.
    const std::size_t stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    if (bytes.size() < offset + stride * height) return std::nullopt;
    return PixelsOf(width, height, [&](int x, int y) {
        // A positive height means the bottom row comes first: with height 3, y 0 is read from
        // stored row 2.
        const int row = signedHeight > 0 ? height - 1 - y : y;
        const auto* px = reinterpret_cast<const std::uint8_t*>(bytes.data() + offset + stride * row + bits / 8 * x);
        return static_cast<std::uint32_t>(px[0] | px[1] << 8 | px[2] << 16);
    });
}

std::optional<Pixels> ReadPng(const std::filesystem::path& file) {
    const std::string bytes = ReadBytes(file);
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return std::nullopt;
    // BGRA bytes read as a little-endian integer are 0xAARRGGBB, so masking the alpha off gives
    // the form of Pixels. Alpha is dropped, not blended.
    png.format = PNG_FORMAT_BGRA;
    std::vector<std::uint32_t> bgra(PNG_IMAGE_SIZE(png) / 4);
    if (!png_image_finish_read(&png, nullptr, bgra.data(), 0, nullptr)) {
        png_image_free(&png);
        return std::nullopt;
    }
    for (auto& v : bgra) v &= 0xFFFFFF;
    return Pixels{static_cast<int>(png.width), static_cast<int>(png.height), std::move(bgra)};
}

std::optional<Pixels> ReadClipboardBitmap() {
    if (!OpenClipboard(nullptr)) return std::nullopt;
    std::optional<Pixels> result;
    // The handle stays the clipboard's: it is not deleted here, and its pixels are copied before
    // the clipboard is closed.
    if (const auto bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP))) {
        BITMAP info{};
        if (GetObjectW(bitmap, sizeof info, &info)) result = PixelsOfBitmap(bitmap, info.bmWidth, info.bmHeight);
    }
    CloseClipboard();
    return result;
}

PatternWindow::PatternWindow(RECT screenRect, Pattern pattern)
    : rect_(screenRect),
      pixels_(PixelsOf(screenRect.right - screenRect.left, screenRect.bottom - screenRect.top, pattern)) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kPatternClass;
    RegisterClassExW(&wc);  // fails harmlessly when registered before
    hwnd_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kPatternClass, L"pattern", WS_POPUP, rect_.left,
                            rect_.top, pixels_.width, pixels_.height, nullptr, nullptr, wc.hInstance, nullptr);
    // Messages sent during CreateWindowExW find no pointer yet, hence the null check in procedure.
    // It must be set before the window is shown, or the first paint would draw nothing.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
    UpdateWindow(hwnd_);
}

PatternWindow::~PatternWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
    PumpMessages();
}

LRESULT CALLBACK PatternWindow::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto* self = reinterpret_cast<const PatternWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // Claims the background as erased, since WM_PAINT covers the whole client area.
    if (message == WM_ERASEBKGND) return 1;
    if (message == WM_PAINT && self) {
        const vistrel::win32::PaintDc paint(hwnd);
        const BITMAPINFO info = vistrel::win32::TopDown32Info(self->pixels_.width, self->pixels_.height);
        SetDIBitsToDevice(paint.get(), 0, 0, self->pixels_.width, self->pixels_.height, 0, 0, 0, self->pixels_.height,
                          self->pixels_.rgb.data(), &info, DIB_RGB_COLORS);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Every pixel must match, so a window partly covered or partly off the screen makes this false
// after the time limit.
bool PatternWindow::waitUntilShown() const {
    return WaitUntil([this] {
        const vistrel::win32::WindowDc desktop(GetDesktopWindow());
        const auto shown =
            vistrel::imaging::ImageFromDC(desktop.get(), rect_.left, rect_.top, pixels_.width, pixels_.height);
        return shown && PixelsOf(*shown) == pixels_;
    });
}

void PumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// The condition is tested before the deadline, so it runs at least once even with 0 ms, and a
// success during the last sleep still counts.
bool WaitUntil(const std::function<bool()>& done, int milliseconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        PumpMessages();
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        Sleep(10);
    }
}

bool PlaceMouse(POINT point) {
    // Under Wine the X pointer decides what GetCursorPos reports a moment later: move it with xdotool.
    static constexpr wchar_t kXdotool[] = L"Z:\\usr\\bin\\xdotool";
    if (GetFileAttributesW(kXdotool) != INVALID_FILE_ATTRIBUTES) {
        // CreateProcessW may write to its command line, so it gets a modifiable string.
        std::wstring command = L"xdotool mousemove " + std::to_wstring(point.x) + L" " + std::to_wstring(point.y);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started{};
        if (CreateProcessW(kXdotool, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                           &started)) {
            const vistrel::win32::KernelHandle process(started.hProcess), thread(started.hThread);
            // Lets xdotool finish before SetCursorPos. Its result is not looked at, as the final
            // wait on GetCursorPos decides.
            WaitForSingleObject(process.get(), 5000);
        }
    }
    SetCursorPos(point.x, point.y);
    return WaitUntil([&] {
        POINT now{};
        return GetCursorPos(&now) && now.x == point.x && now.y == point.y;
    });
}

BlockCursor::BlockCursor(RECT block, POINT hotSpot) : block_(block), hotSpot_(hotSpot) {
    // Monochrome masks, 4 bytes a row: AND 1 and XOR 0 leave the screen alone, AND 0 and XOR 0 paint black.
    std::uint8_t andMask[32 * 4], xorMask[32 * 4] = {};
    std::memset(andMask, 0xFF, sizeof andMask);
    // Clears one AND bit per black cell, the highest bit being leftmost: x 10, y 3 is byte 3 * 4 +
    // 1 = 13, bit 0x80 >> 2 = 0x20. The block must lie within 0 to 32 both ways, as the index is
    // not checked.
    for (int y = block.top; y < block.bottom; ++y)
        for (int x = block.left; x < block.right; ++x)
            andMask[y * 4 + x / 8] &= static_cast<std::uint8_t>(~(0x80 >> (x % 8)));
    cursor_ = CreateCursor(GetModuleHandleW(nullptr), hotSpot.x, hotSpot.y, 32, 32, andMask, xorMask);
}

BlockCursor::~BlockCursor() {
    // The cursor must no longer be in use when it is destroyed.
    if (cursor_) DestroyCursor(cursor_);
}

}  // namespace capture_test

#include "capture/output/frame_on_screen.h"

#include <algorithm>
#include <cstdlib>

namespace vistrel {

namespace {

// The overlay above the frame (alpha 1 of 255) moves its pixels by a level; the compositor's faint band by up to 3.
constexpr int kColorTolerance = 4;

bool CloseTo(int a, int b) {
    return std::abs(a - b) <= kColorTolerance;
}

}  // namespace

FrameOnScreen::FrameOnScreen(RECT frame, COLORREF color) : color_(color), screen_(nullptr) {
    const int left = std::max<LONG>(frame.left, GetSystemMetrics(SM_XVIRTUALSCREEN));
    const int right =
        std::min<LONG>(frame.right, GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN));
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN), bottom = top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
    if (left >= right || frame.top < top || frame.top >= bottom || frame.bottom <= frame.top || !screen_) return;
    x_ = left;
    y_ = frame.top;
    width_ = right - left;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width_;
    info.bmiHeader.biHeight = -1;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    row_.reset(CreateDIBSection(screen_.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    memory_.reset(CreateCompatibleDC(screen_.get()));
    if (!row_ || !bits || !memory_ || !SelectObject(memory_.get(), row_.get())) return;
    bits_ = static_cast<const std::uint8_t*>(bits);
    showedAtStart_ = Shows();
}

bool FrameOnScreen::Gone() {
    return showedAtStart_ && !Shows();
}

bool FrameOnScreen::Shows() {
    if (!bits_ || !BitBlt(memory_.get(), 0, 0, width_, 1, screen_.get(), x_, y_, SRCCOPY)) return false;
    GdiFlush();
    int matching = 0;
    for (int x = 0; x < width_; ++x) {
        const std::uint8_t* p = bits_ + 4 * x;
        if (CloseTo(p[0], GetBValue(color_)) && CloseTo(p[1], GetGValue(color_)) && CloseTo(p[2], GetRValue(color_)))
            ++matching;
    }
    return matching * 2 > width_;
}

}  // namespace vistrel

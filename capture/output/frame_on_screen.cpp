/*
 * Watches the frame through four one-pixel lines copied from the screen. The constructor clips
 * them to the virtual screen and gives each a bitmap whose pixels can be read directly. Shows()
 * stores the flags of each line as a reference, and Gone() compares new readings with it, so
 * Shows() has to succeed first.
 */
#include "capture/output/frame_on_screen.h"

#include <algorithm>
#include <span>

namespace vistrel {

FrameOnScreen::FrameOnScreen(RECT frame, COLORREF color) : color_(color), screen_(nullptr) {
    // The virtual screen spans all monitors, and its origin is negative when one lies left of or
    // above the primary.
    const int screenLeft = GetSystemMetrics(SM_XVIRTUALSCREEN), screenTop = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const RECT screen{screenLeft, screenTop, screenLeft + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                      screenTop + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    if (frame.left >= frame.right || frame.top >= frame.bottom || !screen_) return;
    memory_.reset(CreateCompatibleDC(screen_.get()));
    if (!memory_) return;

    // The outermost row or column of each edge: every line width covers it.
    const RECT lines[] = {{frame.left, frame.top, frame.right, frame.top + 1},
                          {frame.left, frame.bottom - 1, frame.right, frame.bottom},
                          {frame.left, frame.top, frame.left + 1, frame.bottom},
                          {frame.right - 1, frame.top, frame.right, frame.bottom}};
    edges_.reserve(std::size(lines));
    for (const RECT& whole : lines) {
        RECT line;
        // An edge wholly off the screen is left out, so the others alone decide. With none left,
        // Shows() is false.
        if (!IntersectRect(&line, &whole, &screen)) continue;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = line.right - line.left;
        // A negative height puts the top row first in memory.
        info.bmiHeader.biHeight = -(line.bottom - line.top);
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        Edge edge;
        edge.line = line;
        edge.bitmap.reset(CreateDIBSection(screen_.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        // An edge that cannot be read can never be seen to go: the frame is then read as not showing.
        if (!edge.bitmap || !bits) {
            edges_.clear();
            return;
        }
        // Points into the bitmap's own memory, so it stays valid when the Edge is moved into the
        // vector, and as long as the bitmap lives.
        edge.bits = static_cast<const ScreenPixel*>(bits);
        edges_.push_back(std::move(edge));
    }
}

std::vector<bool> FrameOnScreen::Read(Edge& edge) {
    const int width = edge.line.right - edge.line.left, height = edge.line.bottom - edge.line.top;
    if (!SelectObject(memory_.get(), edge.bitmap.get()) ||
        !BitBlt(memory_.get(), 0, 0, width, height, screen_.get(), edge.line.left, edge.line.top, SRCCOPY))
        return {};
    // GDI may queue the copy; without the flush the bits could still hold the previous reading.
    GdiFlush();
    return FramedPixels(std::span(edge.bits, static_cast<std::size_t>(width) * height), color_);
}

bool FrameOnScreen::Shows() {
    // Reset first, so that an early return leaves Gone() false even though some edges already hold
    // new flags.
    shown_ = false;
    if (edges_.empty()) return false;
    for (Edge& edge : edges_) {
        edge.shown = Read(edge);
        if (!EdgeShows(edge.shown)) return false;
    }
    shown_ = true;
    return true;
}

bool FrameOnScreen::Gone() {
    // Stops at the first edge that is still there. shown_ also rules out an empty list, for which
    // all_of would be true.
    return shown_ &&
           std::all_of(edges_.begin(), edges_.end(), [this](Edge& edge) { return EdgeGone(edge.shown, Read(edge)); });
}

}  // namespace vistrel

// Whether the screen still shows the selection frame, judged by the pixels of its top edge. A compositor shows a
// window made invisible only with a later frame of its own, and DwmFlush, which waits for that frame on Windows,
// returns at once under Wine's X11 compositing; the pixels tell when the change has really reached the screen.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "win32/scoped.h"

namespace vistrel {

class FrameOnScreen {
public:
    // `frame` is the frame window's rectangle on the screen, `color` the colour of its lines. Reads the top edge
    // (the part on the virtual screen) now, while the frame should still show.
    FrameOnScreen(RECT frame, COLORREF color);
    FrameOnScreen(const FrameOnScreen&) = delete;
    FrameOnScreen& operator=(const FrameOnScreen&) = delete;

    // Whether the frame showed when the object was made. When it did not (not yet painted, off the screen, or
    // drawn in a colour the screen cannot tell apart), Gone() can never be trusted.
    [[nodiscard]] bool ShowedAtStart() const noexcept { return showedAtStart_; }
    // Reads the edge again: true once most of it no longer has the frame's colour.
    [[nodiscard]] bool Gone();

private:
    // Whether more than half of the edge has the frame's colour; false when it cannot be read.
    bool Shows();

    COLORREF color_;
    int x_ = 0, y_ = 0, width_ = 0;
    win32::WindowDc screen_;
    win32::Bitmap row_;
    win32::MemoryDc memory_;  // holds row_ selected, so it goes first
    const std::uint8_t* bits_ = nullptr;
    bool showedAtStart_ = false;
};

}  // namespace vistrel

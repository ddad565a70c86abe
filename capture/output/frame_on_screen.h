// Whether the screen shows the selection frame, judged by the pixels along its edges. A compositor shows a window
// made invisible only with a later frame of its own, and each of the frame's edge windows may come in a frame of
// its own; DwmFlush, which waits for the next frame on Windows, returns at once under Wine's X11 compositing. The
// pixels tell when a change has really reached the screen.
#pragma once

#include <windows.h>

#include <vector>

#include "capture/output/frame_edge_pixels.h"
#include "win32/scoped.h"

namespace vistrel {

class FrameOnScreen {
public:
    // `frame` is the frame's outer rectangle on the screen, `color` the colour of its lines. Reads nothing yet.
    FrameOnScreen(RECT frame, COLORREF color);
    FrameOnScreen(const FrameOnScreen&) = delete;
    FrameOnScreen& operator=(const FrameOnScreen&) = delete;

    // Reads the edges: true when every edge that lies on the screen shows, and one does at least. False also when
    // the screen cannot be read.
    [[nodiscard]] bool Shows();
    // Reads the edges again: true once every edge has gone from the screen since the last Shows() that was true;
    // never true without one, nor while an edge lies over a part of the screen in the frame's own colour.
    [[nodiscard]] bool Gone();

private:
    struct Edge {
        RECT line{};  // one row or column of the screen
        win32::Bitmap bitmap;
        const ScreenPixel* bits = nullptr;
        std::vector<bool> shown;  // which of its pixels had the frame's colour when it last showed
    };
    // Which pixels of the edge have the frame's colour now; nothing when it cannot be read.
    std::vector<bool> Read(Edge& edge);

    COLORREF color_;
    win32::WindowDc screen_;
    std::vector<Edge> edges_;  // those on the screen
    win32::MemoryDc memory_;   // holds one edge's bitmap selected, so it goes first
    bool shown_ = false;
};

}  // namespace vistrel

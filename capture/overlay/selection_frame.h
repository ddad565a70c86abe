// The frame that shows the selection: four thin windows along the rectangle's edges, above every window but the
// overlay, never activated and transparent to the mouse. One window as large as the selection, see-through in the
// middle, had its surface reallocated and repainted whole on every step of a drag; on large screens that took
// several frames' time, while thin edges cost the same at any size.
#pragma once

#include <windows.h>

#include <array>
#include <functional>

#include "capture/overlay/my_window.h"
#include "capture/overlay/selection_geometry.h"

namespace vistrel {

inline constexpr wchar_t kAreaClass[] = L"VistrelArea";

class SelectionFrame {
public:
    // Asked to paint the frame: the handler calls Fill. It runs once for a repaint of the whole frame, not once per
    // edge.
    using PaintHandler = std::function<void()>;

    SelectionFrame() = default;
    SelectionFrame(const SelectionFrame&) = delete;
    SelectionFrame& operator=(const SelectionFrame&) = delete;

    // Creates the hidden edges. A close request of an edge goes to `overlay`'s window as ForwardCloseAndDestroy says.
    bool Create(HINSTANCE module, const wchar_t* title, HCURSOR cursor, HWND owner, PaintHandler paint,
                std::function<HWND()> overlay);

    // Puts the edges of a line of pen width `penWidth` around `frame`, right below `above` in the z-order.
    void Place(Rect frame, int penWidth, HWND above);
    // The frame's rectangle shrinks to its top-left corner; the edges stay where they are until the next Place.
    void Collapse();
    void Show();
    void Hide();
    void Enable(bool enable);
    // Each edge to the top of the topmost windows.
    void RaiseToTopmost();
    // Fully transparent for a screen grab, and back.
    void SetTransparent(bool transparent);
    // Invalidates the edges and paints them now when they show.
    void Repaint();
    // Paints every edge in `color` and takes their pending paint requests.
    void Fill(COLORREF color);

    [[nodiscard]] Rect rect() const { return rect_; }
    [[nodiscard]] bool visible() const { return visible_; }
    // False once the windows are gone (the program is ending).
    [[nodiscard]] bool exists() const { return IsWindow(edges_[0].hwnd()) != FALSE; }

private:
    std::array<MyWindow, 4> edges_;
    std::array<Rect, 4> placed_{};  // where the edges are: created at (0, 0) without a size
    Rect rect_;
    bool visible_ = false;
    PaintHandler paint_;
};

}  // namespace vistrel

#include "capture/overlay/selection_frame.h"

#include <utility>

#include "win32/scoped.h"

namespace vistrel {

namespace {

constexpr UINT kNoMoveSize = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
constexpr BYTE kOpaque = 255;
constexpr Rect kUnknownPlace{0, 0, -1, -1};  // no edge is ever placed so

}  // namespace

bool SelectionFrame::Create(HINSTANCE module, const wchar_t* title, HCURSOR cursor, HWND owner, PaintHandler paint,
                            std::function<HWND()> overlay) {
    paint_ = std::move(paint);
    const win32::WindowClass cls{kAreaClass, CS_DBLCLKS, nullptr, LoadIconW(nullptr, IDI_WINLOGO), cursor};
    for (MyWindow& edge : edges_) {
        edge.OnMessage(WM_PAINT, [this, &edge](WPARAM, LPARAM) -> LRESULT {
            paint_();
            ValidateRect(edge.hwnd(), nullptr);
            return 0;
        });
        const auto handled = [](WPARAM, LPARAM) -> LRESULT { return 0; };
        edge.OnMessage(WM_ERASEBKGND, handled);
        edge.OnMessage(WM_SETCURSOR, handled);
        // The frame only shows the selection; the overlay beneath takes the mouse.
        edge.OnMessage(WM_NCHITTEST, [](WPARAM, LPARAM) -> LRESULT { return HTTRANSPARENT; });
        ForwardCloseAndDestroy(edge, overlay);
        if (!edge.Create(module, cls, title, owner, WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN)) return false;
        // Layered, so that a screen grab can make the frame fully transparent without hiding it.
        SetWindowLongW(edge.hwnd(), GWL_EXSTYLE,
                       GetWindowLongW(edge.hwnd(), GWL_EXSTYLE) | WS_EX_LAYERED | WS_EX_TRANSPARENT);
        edge.SetAlpha(kOpaque);
        SetWindowPos(edge.hwnd(), HWND_TOPMOST, 0, 0, 0, 0, kNoMoveSize);
    }
    return true;
}

void SelectionFrame::Place(Rect frame, int penWidth, HWND above) {
    rect_ = frame;
    const std::array<Rect, 4> bands = FrameEdges(frame, penWidth);
    // Each window moved costs the system a round of work, more when its size changes, and a drag repeats positions
    // (the system follows a change of the windows under the pointer with a mouse message of its own). So only the
    // edges that change go, in one batch.
    HDWP batch = BeginDeferWindowPos(static_cast<int>(edges_.size()));
    for (std::size_t i = 0; i < edges_.size() && batch; ++i) {
        const Rect& b = bands[i];
        if (b == placed_[i]) continue;
        batch =
            DeferWindowPos(batch, edges_[i].hwnd(), above, b.left, b.top, RectWidth(b), RectHeight(b), SWP_NOACTIVATE);
    }
    if (batch && EndDeferWindowPos(batch)) {
        placed_ = bands;
    } else {
        placed_.fill(kUnknownPlace);  // the next Place moves every edge
    }
}

void SelectionFrame::Collapse() {
    rect_.right = rect_.left;
    rect_.bottom = rect_.top;
}

void SelectionFrame::Show() {
    visible_ = true;
    for (MyWindow& edge : edges_) edge.Show(false);
}

void SelectionFrame::Hide() {
    visible_ = false;
    for (MyWindow& edge : edges_) edge.Hide();
}

void SelectionFrame::Enable(bool enable) {
    for (MyWindow& edge : edges_) EnableWindow(edge.hwnd(), enable);
}

void SelectionFrame::RaiseToTopmost() {
    for (MyWindow& edge : edges_) SetWindowPos(edge.hwnd(), HWND_TOPMOST, 0, 0, 0, 0, kNoMoveSize);
}

void SelectionFrame::SetTransparent(bool transparent) {
    for (MyWindow& edge : edges_) edge.SetAlpha(transparent ? 0 : kOpaque);
}

void SelectionFrame::Repaint() {
    for (MyWindow& edge : edges_) InvalidateRect(edge.hwnd(), nullptr, FALSE);
    // The first edge's paint fills them all; the others have nothing left to paint.
    for (MyWindow& edge : edges_) UpdateWindow(edge.hwnd());
}

void SelectionFrame::Fill(COLORREF color) {
    const win32::Brush brush(CreateSolidBrush(color));
    for (MyWindow& edge : edges_) {
        RECT client{};
        GetClientRect(edge.hwnd(), &client);
        if (!IsRectEmpty(&client) && brush) {
            const win32::WindowDc dc(edge.hwnd());
            if (dc) FillRect(dc.get(), &client, brush.get());
        }
        ValidateRect(edge.hwnd(), nullptr);
    }
}

}  // namespace vistrel

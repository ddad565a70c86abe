/*
 * Records the position, size and visibility last asked for and passes each request to the system.
 * Move and Resize share the record: each changes its own half and sends the other half along
 * unchanged. ForwardCloseAndDestroy installs handlers that hold a reference to the window, so the
 * window must stay at its address while they can run.
 */
#include "capture/overlay/my_window.h"

#include <utility>

namespace vistrel {

bool MyWindow::Create(HINSTANCE module, const win32::WindowClass& cls, const wchar_t* title, HWND owner, DWORD style) {
    module_ = module;
    x_ = y_ = width_ = height_ = 0;
    return Window::Create(module, cls, title, owner, style);
}

void MyWindow::Resize(int width, int height) {
    width_ = width;
    height_ = height;
    MoveWindow(hwnd(), x_, y_, width_, height_, TRUE);
}

void MyWindow::Move(int x, int y) {
    x_ = x;
    y_ = y;
    MoveWindow(hwnd(), x_, y_, width_, height_, TRUE);
}

void MyWindow::Show(bool activate) {
    // Set before ShowWindow, whose messages may run handlers that read visible().
    visible_ = true;
    ShowWindow(hwnd(), activate ? SW_SHOW : SW_SHOWNA);
}

void MyWindow::Hide() {
    visible_ = false;
    ShowWindow(hwnd(), SW_HIDE);
}

void MyWindow::SetAlpha(BYTE alpha) const {
    SetLayeredWindowAttributes(hwnd(), 0, alpha, LWA_ALPHA);
}

void ForwardCloseAndDestroy(MyWindow& window, std::function<HWND()> overlay) {
    window.OnMessage(WM_CLOSE, [&window, overlay = std::move(overlay)](WPARAM wp, LPARAM lp) -> LRESULT {
        // Asked at each close, so an overlay that appears or goes away later is noticed.
        const HWND target = overlay();
        if (!target) return window.Default(WM_CLOSE, wp, lp);
        SendMessageW(target, WM_CLOSE, wp, lp);
        return 0;
    });
    window.OnMessage(WM_DESTROY, [&window](WPARAM, LPARAM) -> LRESULT {
        SendMessageW(GetWindow(window.hwnd(), GW_OWNER), WM_DESTROY, 0, 0);
        return 0;
    });
}

}  // namespace vistrel

#include "capture/overlay/my_window.h"

namespace vistrel {

bool MyWindow::Create(HINSTANCE module, const WindowClassSpec& cls, const wchar_t* title, HWND owner, void* object) {
    module_ = module;
    x_ = y_ = width_ = height_ = 0;

    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = cls.style;
    wc.lpfnWndProc = cls.procedure;
    wc.hInstance = module;
    wc.hIcon = cls.icon;
    wc.hIconSm = cls.smallIcon;
    wc.hCursor = cls.cursor;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = cls.name;
    if (!RegisterClassExW(&wc)) return false;

    hwnd_ = CreateWindowExW(0, cls.name, title, WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, owner, nullptr, module, object);
    return hwnd_ != nullptr;
}

void MyWindow::Resize(int width, int height) {
    width_ = width;
    height_ = height;
    MoveWindow(hwnd_, x_, y_, width_, height_, TRUE);
}

void MyWindow::Move(int x, int y) {
    x_ = x;
    y_ = y;
    MoveWindow(hwnd_, x_, y_, width_, height_, TRUE);
}

void MyWindow::Show(bool activate) {
    visible_ = true;
    ShowWindow(hwnd_, activate ? SW_SHOW : SW_SHOWNA);
}

void MyWindow::Hide() {
    visible_ = false;
    ShowWindow(hwnd_, SW_HIDE);
}

void MyWindow::SetAlpha(BYTE alpha) const {
    SetLayeredWindowAttributes(hwnd_, 0, alpha, LWA_ALPHA);
}

void MyWindow::SetWhiteColorKey() const {
    SetLayeredWindowAttributes(hwnd_, RGB(255, 255, 255), 0, LWA_COLORKEY);
}

}  // namespace vistrel

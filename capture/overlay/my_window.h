// The record through which every window of the capture program is created,
// placed and shown. `visible` is what the code last asked for; the code reads
// it instead of asking the system.
#pragma once

#include <windows.h>

namespace vistrel {

struct WindowClassSpec {
    const wchar_t* name;
    WNDPROC procedure;
    UINT style;
    HICON icon;
    HICON smallIcon;
    HCURSOR cursor;
};

class MyWindow {
public:
    // Registers the class and, only if that worked, creates the hidden window. `object` is what the class's
    // procedure serves (see WindowObject).
    bool Create(HINSTANCE module, const WindowClassSpec& cls, const wchar_t* title, HWND owner, void* object = nullptr);

    void Resize(int width, int height);
    void Move(int x, int y);
    // SW_SHOW, or SW_SHOWNA for a window that must never take the focus.
    void Show(bool activate = true);
    void Hide();
    void SetAlpha(BYTE alpha) const;
    void SetWhiteColorKey() const;

    [[nodiscard]] HWND hwnd() const { return hwnd_; }
    [[nodiscard]] HINSTANCE module() const { return module_; }
    [[nodiscard]] bool visible() const { return visible_; }
    [[nodiscard]] int x() const { return x_; }
    [[nodiscard]] int y() const { return y_; }
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }

private:
    HWND hwnd_ = nullptr;
    int x_ = 0, y_ = 0, width_ = 0, height_ = 0;
    bool visible_ = false;
    HINSTANCE module_ = nullptr;
};

// The object a window procedure serves: the creation parameter, kept in GWLP_USERDATA from WM_NCCREATE on. Null
// for the few messages before it, and once the object has let go of the window.
template <class T>
T* WindowObject(HWND wnd, UINT msg, LPARAM lp) {
    if (msg == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lp);
        SetWindowLongPtrW(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    return reinterpret_cast<T*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
}

// Ends the link of WindowObject before the object goes.
inline void ReleaseWindowObject(HWND wnd) {
    if (wnd) SetWindowLongPtrW(wnd, GWLP_USERDATA, 0);
}

}  // namespace vistrel

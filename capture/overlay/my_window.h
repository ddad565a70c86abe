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
    // Registers the class and, only if that worked, creates the hidden window.
    bool Create(HINSTANCE module, const WindowClassSpec& cls, const wchar_t* title, HWND owner);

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

}  // namespace vistrel

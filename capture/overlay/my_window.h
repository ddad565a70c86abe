// The record through which every window of the capture program is created,
// placed and shown. `visible` is what the code last asked for; the code reads
// it instead of asking the system.
#pragma once

#include <windows.h>

#include <functional>

#include "win32/window.h"

namespace vistrel {

class MyWindow : public win32::Window {
public:
    // Registers the class once and creates the hidden window.
    bool Create(HINSTANCE module, const win32::WindowClass& cls, const wchar_t* title, HWND owner,
                DWORD style = WS_OVERLAPPEDWINDOW);

    void Resize(int width, int height);
    void Move(int x, int y);
    // SW_SHOW, or SW_SHOWNA for a window that must never take the focus.
    void Show(bool activate = true);
    void Hide();
    void SetAlpha(BYTE alpha) const;

    [[nodiscard]] HINSTANCE module() const { return module_; }
    [[nodiscard]] bool visible() const { return visible_; }
    [[nodiscard]] int x() const { return x_; }
    [[nodiscard]] int y() const { return y_; }
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }

private:
    int x_ = 0, y_ = 0, width_ = 0, height_ = 0;
    bool visible_ = false;
    HINSTANCE module_ = nullptr;
};

// What the frame and backdrop windows leave to others: a close request goes to the overlay window (the program's
// exit handler) while `overlay` names one; destroying one of them ends the program as destroying their owner, the
// main window, does.
void ForwardCloseAndDestroy(MyWindow& window, std::function<HWND()> overlay);

}  // namespace vistrel

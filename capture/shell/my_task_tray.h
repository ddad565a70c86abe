// The notification-area icon: shows the mode, carries the tooltip and sends
// mouse events to the overlay window.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <string>

namespace vistrel {

class MyTaskTray {
public:
    MyTaskTray(UINT callbackMessage, HWND callbackWindow, HINSTANCE module)
        : message_(callbackMessage), window_(callbackWindow), module_(module) {}

    // The shell may not be ready yet, so requests are retried for a while.
    // Without a notification area the program runs on without an icon and
    // tries again when the taskbar announces itself.
    void Add();
    void Modify(const std::wstring& tip, int iconId);
    void Delete();
    void ShowMenu(HMENU menu) const;

    [[nodiscard]] bool present() const { return present_; }

private:
    [[nodiscard]] NOTIFYICONDATAW Data() const;

    UINT message_;
    HWND window_;
    HINSTANCE module_;
    bool present_ = false;
};

}  // namespace vistrel

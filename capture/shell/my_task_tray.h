// The notification-area icon: shows the mode, carries the tooltip and sends
// mouse events to the overlay window.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <string>

#include "capture/overlay/select_mode_listener.h"
#include "capture/resources/command_ids.h"

namespace vistrel {

class MyTaskTray final : public SelectModeListener {
public:
    MyTaskTray(UINT callbackMessage, HWND callbackWindow, HINSTANCE module);

    // The shell may not be ready yet, so requests are retried for a while.
    // Without a notification area the program runs on without an icon and
    // tries again when the taskbar announces itself.
    void Add();
    void Modify(const std::wstring& tip, int iconId);
    void Delete();
    void ShowMenu(HMENU menu) const;
    // The icon of the mode, with the program's name and version as the tooltip.
    void SelectModeChanged(bool on) override;
    // A line under the name and version while something needs the user's attention; empty for none.
    void SetTipNote(const std::wstring& note);
    // A notification from the icon with the warning symbol.
    void ShowBalloon(const std::wstring& title, const std::wstring& text);

    [[nodiscard]] bool present() const { return present_; }

private:
    [[nodiscard]] NOTIFYICONDATAW Data() const;

    UINT message_;
    HWND window_;
    HINSTANCE module_;
    std::wstring tooltip_;
    std::wstring note_;
    int icon_ = IDI_TRAY_OFF;
    bool present_ = false;
};

}  // namespace vistrel

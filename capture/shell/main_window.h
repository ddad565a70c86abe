// The hidden main window: marks the running copy (by its class, kCaptureMainClass), owns the program's other
// windows, hears that a settings program has saved the settings or opened its dialog, and ends the message loop
// when it is destroyed.
#pragma once

#include "capture/overlay/my_window.h"
#include "settings/settings_dialog_notice.h"
#include "settings/settings_saved_notice.h"

namespace vistrel {

class MyMainWindow : public MyWindow {
public:
    MyMainWindow(HINSTANCE module, const wchar_t* title);

    // The registered message of a settings program that has saved the settings file; 0 when there is none.
    [[nodiscard]] UINT settingsSaved() const { return settingsSaved_; }
    // The registered message of a settings dialog that has opened (wParam: its process); 0 when there is none.
    [[nodiscard]] UINT settingsDialogOpen() const { return settingsDialogOpen_; }

private:
    UINT settingsSaved_;
    UINT settingsDialogOpen_;
};

}  // namespace vistrel

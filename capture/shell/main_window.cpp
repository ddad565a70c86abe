#include "capture/shell/main_window.h"

namespace vistrel {

MyMainWindow::MyMainWindow(HINSTANCE module, const wchar_t* title)
    : settingsSaved_(SettingsSavedMessage()), settingsDialogOpen_(SettingsDialogOpenMessage()) {
    OnMessage(WM_DESTROY, [](WPARAM, LPARAM) -> LRESULT {
        PostQuitMessage(0);
        return 0;
    });
    const win32::WindowClass cls{kCaptureMainClass, CS_HREDRAW | CS_VREDRAW, LoadIconW(nullptr, IDI_APPLICATION),
                                 LoadIconW(nullptr, IDI_WINLOGO), LoadCursorW(nullptr, IDC_ARROW)};
    if (!Create(module, cls, title, nullptr)) return;
    // The notices carry nothing but a process to wait for, so they may come from a settings program that runs with
    // fewer rights.
    for (const UINT notice : {settingsSaved_, settingsDialogOpen_})
        if (notice) ChangeWindowMessageFilterEx(hwnd(), notice, MSGFLT_ALLOW, nullptr);
}

}  // namespace vistrel

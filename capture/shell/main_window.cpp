#include "capture/shell/main_window.h"

namespace vistrel {

MyMainWindow::MyMainWindow(HINSTANCE module, const wchar_t* title) : settingsSaved_(SettingsSavedMessage()) {
    OnMessage(WM_DESTROY, [](WPARAM, LPARAM) -> LRESULT {
        PostQuitMessage(0);
        return 0;
    });
    const win32::WindowClass cls{kCaptureMainClass, CS_HREDRAW | CS_VREDRAW, LoadIconW(nullptr, IDI_APPLICATION),
                                 LoadIconW(nullptr, IDI_WINLOGO), LoadCursorW(nullptr, IDC_ARROW)};
    if (!Create(module, cls, title, nullptr)) return;
    // The notice carries nothing, so it may come from a settings program that runs with fewer rights.
    if (settingsSaved_) ChangeWindowMessageFilterEx(hwnd(), settingsSaved_, MSGFLT_ALLOW, nullptr);
}

}  // namespace vistrel

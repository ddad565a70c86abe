#include "capture/shell/main_window.h"

#include "capture/overlay/my_draw_window.h"
#include "capture/resources/command_ids.h"
#include "capture/shell/app.h"
#include "capture/shell/hot_key_keeper.h"

namespace vistrel {

namespace {

LRESULT CALLBACK MainProcedure(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    App* app = WindowObject<App>(wnd, msg, lp);
    if (msg == WM_CLOSE && app && CloseThroughExitHandler(*app, wp, lp)) return 0;
    if (msg == WM_ENDSESSION && wp) {
        // The session ends and the process with it, without the way out of Exit: keep what the next start needs.
        // The serial number is stored with every save already.
        if (MyDrawWindow* draw = app ? app->drawWindow : nullptr) draw->StoreBeforeArea();
        return 0;
    }
    if (app && app->settingsSaved && msg == app->settingsSaved) {
        if (const MyDrawWindow* draw = app->drawWindow) PostMessageW(draw->overlay.hwnd(), WM_SETTINGS_SAVED, 0, 0);
        return 0;
    }
    if (app && app->settingsDialogOpen && msg == app->settingsDialogOpen) {
        FollowSettingsDialog(*app, static_cast<DWORD>(wp));
        return TRUE;
    }
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(wnd, msg, wp, lp);
}

}  // namespace

bool MyMainWindow::Create(HINSTANCE module, const wchar_t* title, App* app) {
    const WindowClassSpec cls{kCaptureMainClass,
                              MainProcedure,
                              CS_HREDRAW | CS_VREDRAW,
                              LoadIconW(nullptr, IDI_APPLICATION),
                              LoadIconW(nullptr, IDI_WINLOGO),
                              LoadCursorW(nullptr, IDC_ARROW)};
    if (!MyWindow::Create(module, cls, title, nullptr, app)) return false;
    // The notice carries nothing, so it may come from a settings program that runs with fewer rights.
    if (app->settingsSaved) ChangeWindowMessageFilterEx(hwnd(), app->settingsSaved, MSGFLT_ALLOW, nullptr);
    return true;
}

}  // namespace vistrel

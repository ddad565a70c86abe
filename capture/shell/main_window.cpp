#include "capture/shell/main_window.h"

#include "capture/overlay/my_draw_window.h"
#include "capture/shell/app.h"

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
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(wnd, msg, wp, lp);
}

}  // namespace

bool MyMainWindow::Create(HINSTANCE module, const wchar_t* title, App* app) {
    const WindowClassSpec cls{kMainClass,
                              MainProcedure,
                              CS_HREDRAW | CS_VREDRAW,
                              LoadIconW(nullptr, IDI_APPLICATION),
                              LoadIconW(nullptr, IDI_WINLOGO),
                              LoadCursorW(nullptr, IDC_ARROW)};
    return MyWindow::Create(module, cls, title, nullptr, app);
}

}  // namespace vistrel

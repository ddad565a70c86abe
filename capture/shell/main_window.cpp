#include "capture/shell/main_window.h"

#include "capture/overlay/my_draw_window.h"
#include "capture/shell/app.h"

namespace vistrel {

namespace {

LRESULT CALLBACK MainProcedure(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_CLOSE) {
        // The same way out as the Exit command: destroying this window first would take the selection windows
        // with it, and the selection, icon and serial number could no longer be put away.
        const MyDrawWindow* draw = TheApp().drawWindow;
        if (draw && draw->overlay.hwnd()) {
            SendMessageW(draw->overlay.hwnd(), WM_CLOSE, wp, lp);
            return 0;
        }
    }
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(wnd, msg, wp, lp);
}

}  // namespace

bool MyMainWindow::Create(HINSTANCE module, const wchar_t* title) {
    const WindowClassSpec cls{kMainClass,
                              MainProcedure,
                              CS_HREDRAW | CS_VREDRAW,
                              LoadIconW(nullptr, IDI_APPLICATION),
                              LoadIconW(nullptr, IDI_WINLOGO),
                              LoadCursorW(nullptr, IDC_ARROW)};
    return MyWindow::Create(module, cls, title, nullptr);
}

}  // namespace vistrel

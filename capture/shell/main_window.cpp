#include "capture/shell/main_window.h"

namespace vistrel {

namespace {

LRESULT CALLBACK MainProcedure(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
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

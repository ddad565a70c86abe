#include "capture/overlay/selection_window_default.h"

#include "capture/shell/app.h"

namespace vistrel {

LRESULT SelectionWindowDefault(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_CLOSE && CloseThroughExitHandler(wp, lp)) return 0;
    if (msg == WM_DESTROY) {
        SendMessageW(TheApp().mainWindow, WM_DESTROY, 0, 0);
        return 0;
    }
    return DefWindowProcW(wnd, msg, wp, lp);
}

}  // namespace vistrel

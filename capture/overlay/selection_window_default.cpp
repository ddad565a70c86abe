/*
 * Routes close and destroy messages to other windows with SendMessageW, so their handling finishes
 * before 0 is returned, and leaves the rest to DefWindowProcW.
 */
#include "capture/overlay/selection_window_default.h"

namespace vistrel {

LRESULT SelectionWindowDefault(HWND wnd, UINT msg, WPARAM wp, LPARAM lp, HWND overlay) {
    if (msg == WM_CLOSE && overlay) {
        SendMessageW(overlay, WM_CLOSE, wp, lp);
        return 0;
    }
    if (msg == WM_DESTROY) {
        SendMessageW(GetWindow(wnd, GW_OWNER), WM_DESTROY, 0, 0);
        return 0;
    }
    return DefWindowProcW(wnd, msg, wp, lp);
}

}  // namespace vistrel

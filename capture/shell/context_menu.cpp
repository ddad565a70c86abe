#include "capture/shell/context_menu.h"

#include "capture/overlay/my_draw_window.h"
#include "capture/overlay/my_image_window.h"
#include "capture/settings/my_setting.h"
#include "capture/shell/app.h"

namespace vistrel {

namespace {

void Track(HMENU menu, HWND owner) {
    POINT pt;
    if (!GetCursorPos(&pt) || !SetForegroundWindow(owner)) return;
    TrackPopupMenu(menu, TPM_NOANIMATION | TPM_RIGHTBUTTON, pt.x, pt.y, 0, owner, nullptr);
}

}  // namespace

void ShowContextMenu(App& app, MyDrawWindow& draw) {
    app.menuOpen = true;
    HWND owner = draw.overlay.hwnd();
    if (app.setting->stillImageMode != 1) {
        Track(app.contextMenu, owner);
    } else {
        draw.overlay.Hide();
        Track(app.contextMenu, owner);
        draw.overlay.Show();
        draw.Shows(app.imageWindow && app.imageWindow->window.visible(), app.setting->stillImageMode);
    }
    InvalidateRect(owner, nullptr, FALSE);
    UpdateWindow(owner);
    if (app.imageWindow) {
        InvalidateRect(app.imageWindow->window.hwnd(), nullptr, FALSE);
        UpdateWindow(app.imageWindow->window.hwnd());
    }
    app.menuOpen = false;
}

}  // namespace vistrel

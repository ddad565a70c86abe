#include "capture/shell/context_menu.h"

#include "capture/menus/my_menu.h"
#include "capture/resources/command_ids.h"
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

struct RuntimePosition {
    MyMenu* App::*menu;
    UINT position;
    const wchar_t* text;
};

constexpr RuntimePosition kRuntimeMenus[] = {
    {&App::ratioMenu, CONTEXT_POS_RATIO, L"選択範囲縦横比率固定"},
    {&App::fixSizeMenu, CONTEXT_POS_FIXED_SIZE, L"選択範囲サイズ固定"},
    {&App::scaleMenu, CONTEXT_POS_SAVE_SCALE, L"画像保存サイズ(%)指定"},
    {&App::windowMenu, CONTEXT_POS_WINDOW, L"ウィンドウを指定"},
};

}  // namespace

void DetachRuntimeMenus(App& app) {
    if (!app.contextMenu) return;
    for (const RuntimePosition& p : kRuntimeMenus) {
        MyMenu* menu = app.*p.menu;
        if (menu && menu->menu() && GetSubMenu(app.contextMenu, static_cast<int>(p.position)) == menu->menu())
            RemoveMenu(app.contextMenu, p.position, MF_BYPOSITION);
    }
}

void ShowContextMenu(App& app, MyDrawWindow& draw) {
    draw.menuOpen = true;
    for (const RuntimePosition& p : kRuntimeMenus) {
        MyMenu* menu = app.*p.menu;
        if (!menu) continue;
        // Take the old popup out before its owner replaces it.
        RemoveMenu(app.contextMenu, p.position, MF_BYPOSITION);
        MENUITEMINFOW item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_SUBMENU | MIIM_TYPE;
        item.fType = MFT_STRING;
        item.hSubMenu = menu->CreateMenu();
        item.dwTypeData = const_cast<wchar_t*>(p.text);
        InsertMenuItemW(app.contextMenu, p.position, TRUE, &item);
    }
    HWND owner = draw.overlay.hwnd();
    if (!SwitchOn(app.setting->stillImageMode)) {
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
    draw.menuOpen = false;
}

}  // namespace vistrel

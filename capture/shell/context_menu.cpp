#include "capture/shell/context_menu.h"

#include "capture/menus/my_menu.h"
#include "capture/resources/command_ids.h"

namespace vistrel {

namespace {

struct RuntimePosition {
    UINT position;
    const wchar_t* text;
};

// In the order of the menus the constructor takes.
constexpr RuntimePosition kRuntimePositions[] = {
    {CONTEXT_POS_RATIO, L"選択範囲縦横比率固定"},
    {CONTEXT_POS_FIXED_SIZE, L"選択範囲サイズ固定"},
    {CONTEXT_POS_SAVE_SCALE, L"画像保存サイズ(%)指定"},
    {CONTEXT_POS_WINDOW, L"ウィンドウを指定"},
};

}  // namespace

ContextMenus::ContextMenus(HINSTANCE module, const std::array<MyMenu*, 4>& runtime)
    : contextBar_(LoadMenuW(module, MAKEINTRESOURCEW(IDR_CONTEXT_MENU))),
      trayBar_(LoadMenuW(module, MAKEINTRESOURCEW(IDR_TRAY_MENU))),
      runtime_(runtime) {}

ContextMenus::~ContextMenus() {
    const HMENU menu = context();
    if (!menu) return;
    for (std::size_t i = 0; i < runtime_.size(); ++i) {
        const UINT position = kRuntimePositions[i].position;
        const HMENU owned = runtime_[i]->menu();
        if (owned && GetSubMenu(menu, static_cast<int>(position)) == owned) RemoveMenu(menu, position, MF_BYPOSITION);
    }
}

HMENU ContextMenus::Rebuild() {
    const HMENU menu = context();
    for (std::size_t i = 0; i < runtime_.size(); ++i) {
        const RuntimePosition& p = kRuntimePositions[i];
        // Take the old popup out before its owner replaces it.
        RemoveMenu(menu, p.position, MF_BYPOSITION);
        MENUITEMINFOW item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_SUBMENU | MIIM_TYPE;
        item.fType = MFT_STRING;
        item.hSubMenu = runtime_[i]->CreateMenu();
        item.dwTypeData = const_cast<wchar_t*>(p.text);
        InsertMenuItemW(menu, p.position, TRUE, &item);
    }
    return menu;
}

}  // namespace vistrel

/*
 * Loads the two menu bars from the resources and fills the context menu with popups that other
 * objects build and own. The position table and the menu array are matched by index, so both must
 * keep the same order. Rebuild swaps fresh popups in, and the destructor detaches them, because
 * destroying a menu also destroys the submenus still attached to it.
 */
#include "capture/shell/context_menu.h"

#include <string>

#include "capture/menus/my_menu.h"
#include "capture/resources/command_ids.h"
#include "win32/ui_language.h"

namespace vistrel {

namespace {

struct RuntimePosition {
    UINT position;
    UINT text;
};

// In the order of the menus the constructor takes.
constexpr RuntimePosition kRuntimePositions[] = {
    {CONTEXT_POS_RATIO, IDS_CONTEXT_RATIO},
    {CONTEXT_POS_FIXED_SIZE, IDS_CONTEXT_FIXED_SIZE},
    {CONTEXT_POS_SAVE_SCALE, IDS_CONTEXT_SAVE_SCALE},
    {CONTEXT_POS_WINDOW, IDS_CONTEXT_WINDOW},
};

}  // namespace

ContextMenus::ContextMenus(HINSTANCE module, const std::array<MyMenu*, 4>& runtime)
    : contextBar_(win32::LoadUiMenu(IDR_CONTEXT_MENU, module)),
      trayBar_(win32::LoadUiMenu(IDR_TRAY_MENU, module)),
      runtime_(runtime) {}

ContextMenus::~ContextMenus() {
    const HMENU menu = context();
    if (!menu) return;
    for (std::size_t i = 0; i < runtime_.size(); ++i) {
        const UINT position = kRuntimePositions[i].position;
        const HMENU owned = runtime_[i]->menu();
        // RemoveMenu, unlike DeleteMenu, leaves the popup alive for its owner. The handle
        // comparison skips a position where the owner's popup was never inserted.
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
        std::wstring text = win32::UiText(p.text);
        item.dwTypeData = text.data();
        // Each item goes back to the index it was just removed from, so the later positions in the
        // table stay valid.
        InsertMenuItemW(menu, p.position, TRUE, &item);
    }
    return menu;
}

}  // namespace vistrel

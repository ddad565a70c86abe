// The two menus of the program's resources, the context menu of selection mode and the tray menu, with the four
// run-time submenus the context menu shows.
#pragma once

#include <windows.h>

#include <array>

#include "win32/scoped.h"

namespace vistrel {

class MyMenu;

class ContextMenus {
public:
    // `runtime`: the fixed-ratio, fixed-size, save-scale and window menus, in the order of their positions.
    ContextMenus(HINSTANCE module, const std::array<MyMenu*, 4>& runtime);
    // Takes the run-time submenus out first: they belong to their menu objects.
    ~ContextMenus();
    ContextMenus(const ContextMenus&) = delete;
    ContextMenus& operator=(const ContextMenus&) = delete;

    // Builds the run-time submenus anew into the context menu and gives the menu to show.
    HMENU Rebuild();
    [[nodiscard]] HMENU tray() const { return GetSubMenu(trayBar_.get(), 0); }

private:
    [[nodiscard]] HMENU context() const { return GetSubMenu(contextBar_.get(), 0); }

    // Submenu 0 of each is the menu that is shown.
    win32::Menu contextBar_;
    win32::Menu trayBar_;
    std::array<MyMenu*, 4> runtime_;
};

}  // namespace vistrel

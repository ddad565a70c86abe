// The context menu of selection mode.
#pragma once

namespace vistrel {

struct App;
class MyDrawWindow;

// Rebuilds the four run-time submenus into the context menu and shows it.
void ShowContextMenu(App& app, MyDrawWindow& draw);
// Takes the run-time submenus out of the context menu before their owners go.
void DetachRuntimeMenus(App& app);

}  // namespace vistrel

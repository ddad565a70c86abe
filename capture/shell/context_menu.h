// The context menu of selection mode.
#pragma once

namespace vistrel {

struct App;
class MyDrawWindow;

void ShowContextMenu(App& app, MyDrawWindow& draw);

}  // namespace vistrel

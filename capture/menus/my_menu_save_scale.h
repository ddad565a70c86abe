// The save-scale menu: a percentage for the following saves, or the settings' size.
#pragma once

#include "capture/menus/my_menu.h"
#include "capture/resources/command_ids.h"

namespace vistrel {

class MyMenuSaveScale : public MyMenu {
public:
    MyMenuSaveScale(MyDrawWindow* draw, MySetting* setting, TraceLog log);

    HMENU CreateMenu() override;
    bool SelectMenu(int command);
    void OnCommand(int command) override;

private:
    int checked_ = IDM_SCALE_SETTINGS;
};

}  // namespace vistrel

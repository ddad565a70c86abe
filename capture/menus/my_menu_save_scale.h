// The save-scale menu: a percentage for the following saves, or the settings' size.
#pragma once

#include "capture/menus/my_menu.h"
#include "capture/resources/command_ids.h"
#include "capture/settings/settings_view.h"

namespace vistrel {

class MyMenuSaveScale : public MyMenu {
public:
    MyMenuSaveScale(MyDrawWindow* draw, SettingsView settings, TraceLog log);

    HMENU CreateMenu() override;
    bool SelectMenu(int command);
    void OnCommand(int command) override;

private:
    SettingsView settings_;
    int checked_ = IDM_SCALE_SETTINGS;
};

}  // namespace vistrel

#include "capture/menus/my_menu_save_scale.h"

#include <algorithm>

#include "capture/menus/menu_model.h"
#include "capture/resources/command_ids.h"
#include "capture/overlay/my_draw_window.h"
#include "capture/settings/my_setting.h"
#include "win32/ui_language.h"

namespace vistrel {

namespace {
constexpr int kSettingsSize = IDM_SCALE_SETTINGS;
constexpr int kFirstEntry = IDM_SCALE_FIRST;
constexpr int kLastEntry = IDM_SCALE_LAST;
}  // namespace

MyMenuSaveScale::MyMenuSaveScale(MyDrawWindow* draw, MySetting* setting, TraceLog log)
    : MyMenu(draw, setting, std::move(log)) {
    draw->SetMenuSaveScale(-1);
    Route(kSettingsSize, kSettingsSize);
    Route(kFirstEntry, kLastEntry);
}

void MyMenuSaveScale::OnCommand(int command) {
    SelectMenu(command);
}

HMENU MyMenuSaveScale::CreateMenu() {
    return Traced(log_, "MyMenuSaveScale::CreateMenu", [&]() -> HMENU {
        HMENU menu = NewMenu();
        AppendItem(menu, 0, kSettingsSize, win32::UiText(IDS_SETTINGS_SIZE), checked_ == kSettingsSize);
        AppendSeparator(menu, 1);
        const std::size_t count =
            std::min<std::size_t>(CommonLength({&setting_->scales, &setting_->scaleC}), kLastEntry - kFirstEntry + 1);
        for (std::size_t i = 0; i < count; ++i) {
            const int id = kFirstEntry + static_cast<int>(i);
            AppendItem(menu, static_cast<UINT>(2 + i), id, ScaleItemText(setting_->scales[i], setting_->scaleC[i]),
                       checked_ == id);
        }
        return menu;
    });
}

bool MyMenuSaveScale::SelectMenu(int command) {
    return Traced(log_, "MyMenuSaveScale::SelectMenu", [&] {
        if (command == kSettingsSize) {
            checked_ = command;
            draw_->SetMenuSaveScale(-1);
            return true;
        }
        const std::size_t i = static_cast<std::size_t>(command - kFirstEntry);
        if (i >= setting_->scales.size()) return true;
        checked_ = command;
        draw_->SetMenuSaveScale(EntryToInt(setting_->scales[i]));
        return true;
    });
}

}  // namespace vistrel

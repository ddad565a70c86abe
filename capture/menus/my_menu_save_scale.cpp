/*
 * Offers the scale for saves and passes the choice to the overlay window, where -1 stands for the
 * settings' size. CreateMenu turns the settings' lists into consecutive command ids, and
 * SelectMenu turns an id back into a list index. checked_ holds the chosen id, and its tick
 * appears when the menu is next built.
 */
#include "capture/menus/my_menu_save_scale.h"

#include <algorithm>

#include "capture/menus/menu_model.h"
#include "capture/resources/command_ids.h"
#include "capture/overlay/my_draw_window.h"
#include "win32/ui_language.h"

namespace vistrel {

namespace {
constexpr int kSettingsSize = IDM_SCALE_SETTINGS;
constexpr int kFirstEntry = IDM_SCALE_FIRST;
constexpr int kLastEntry = IDM_SCALE_LAST;
}  // namespace

MyMenuSaveScale::MyMenuSaveScale(MyDrawWindow* draw, SettingsView settings, TraceLog log)
    : MyMenu(draw, std::move(log)), settings_(settings) {
    // Brings the overlay window in line with the initial checked_, which is the settings' item.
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
        const TextList& scales = settings_.scales();
        const TextList& captions = settings_.scaleCaptions();
        // Entry i needs both a scale and a caption, and its id must stay inside the routed range;
        // the + 1 counts kLastEntry itself.
        const std::size_t count =
            std::min<std::size_t>(CommonLength({&scales, &captions}), kLastEntry - kFirstEntry + 1);
        for (std::size_t i = 0; i < count; ++i) {
            const int id = kFirstEntry + static_cast<int>(i);
            AppendItem(menu, static_cast<UINT>(2 + i), id, ScaleItemText(scales[i], captions[i]), checked_ == id);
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
        // An id below kFirstEntry turns into a huge unsigned index, so the one comparison below
        // rejects both ends. A rejected id leaves the tick and the scale as they were.
        const std::size_t i = static_cast<std::size_t>(command - kFirstEntry);
        if (i >= settings_.scales().size()) return true;
        checked_ = command;
        draw_->SetMenuSaveScale(EntryToInt(settings_.scales()[i]));
        return true;
    });
}

}  // namespace vistrel

/*
 * Ties a menu object to the overlay window: Route records each command range and has its commands
 * forwarded to OnCommand, and the destructor withdraws the same ranges. The overlay window must
 * therefore outlive the menu.
 */
#include "capture/menus/my_menu.h"

#include "capture/overlay/my_draw_window.h"

namespace vistrel {

MyMenu::MyMenu(MyDrawWindow* draw, TraceLog log) : draw_(draw), log_(std::move(log)) {}

MyMenu::~MyMenu() {
    for (const auto& [first, last] : routes_) draw_->ForgetCommands(first, last);
}

void MyMenu::Route(int first, int last) {
    routes_.emplace_back(first, last);
    // The callback holds a bare `this`, so a range left registered after destruction would call
    // into a dead object; routes_ exists to prevent that.
    draw_->OnCommands(first, last, [this](int command) { OnCommand(command); });
}

HMENU MyMenu::NewMenu() {
    menu_.reset(::CreatePopupMenu());
    return menu_.get();
}

void MyMenu::AppendItem(HMENU menu, UINT position, UINT id, const std::wstring& text, bool checked) {
    MENUITEMINFOW item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_STATE | MIIM_ID | MIIM_TYPE;
    item.fType = MFT_STRING;
    item.fState = checked ? MFS_CHECKED : 0;
    item.wID = id;
    // The field is not const because the structure also serves for reading items back; inserting
    // only reads the text.
    item.dwTypeData = const_cast<wchar_t*>(text.c_str());
    InsertMenuItemW(menu, position, TRUE, &item);
}

void MyMenu::AppendSeparator(HMENU menu, UINT position) {
    MENUITEMINFOW item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_STATE | MIIM_TYPE;
    item.fType = MFT_SEPARATOR;
    item.fState = MFS_GRAYED;
    InsertMenuItemW(menu, position, TRUE, &item);
}

}  // namespace vistrel

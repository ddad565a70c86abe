// The twin menus that fix the selection to a listed aspect ratio or size, and
// store the current one as a new entry.
#pragma once

#include <string>

#include "capture/menus/my_menu.h"
#include "capture/settings/settings_view.h"

namespace vistrel {

class FixedListMenu : public MyMenu {
public:
    HMENU CreateMenu() override;
    bool SelectMenu(int command);
    // Asks, and on OK appends the entry to the three lists as the file holds them then and writes them.
    bool SaveSize(int width, int height, const std::wstring& caption);
    void OnCommand(int command) override;

    // What makes one twin differ from the other.
    struct Kind {
        const char* className;  // for the trace lines
        int baseCommand;        // none item; fix and save follow, list items from base + 10
        int lastCommand;
        unsigned fixText;  // string-table ids
        unsigned saveText;
        unsigned question;  // asked before a save, with the width and the height
        bool isRatio;
    };

protected:
    FixedListMenu(const Kind& kind, MyDrawWindow* draw, SettingsView settings, SettingsWriter& writer, TraceLog log);

private:
    void Fix(int width, int height);
    [[nodiscard]] std::size_t EntryCount() const;
    [[nodiscard]] ListGroup Group() const;
    [[nodiscard]] SizeLists Lists() const;

    const Kind& kind_;
    SettingsView settings_;
    SettingsWriter& writer_;
    int checked_;
};

class MyMenuSelectRatio : public FixedListMenu {
public:
    MyMenuSelectRatio(MyDrawWindow* draw, SettingsView settings, SettingsWriter& writer, TraceLog log);
};

class MyMenuSaveFixSize : public FixedListMenu {
public:
    MyMenuSaveFixSize(MyDrawWindow* draw, SettingsView settings, SettingsWriter& writer, TraceLog log);
};

}  // namespace vistrel

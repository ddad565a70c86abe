// Controls kept in maps, for testing the data exchange without windows.
#pragma once

#include <map>
#include <string>

#include "dialog/control_access.h"

class FakeControls final : public dialog::ControlAccess {
public:
    std::wstring text(int id) override { return texts[id]; }
    void set_text(int id, std::wstring_view text) override { texts[id] = std::wstring(text); }
    void limit_text(int id, int max_chars) override { limits[id] = max_chars; }
    int check(int id) override { return checks[id]; }
    void set_check(int id, int state) override { checks[id] = state; }
    int slider_position(int id) override { return sliders[id]; }
    void set_slider_position(int id, int position) override { sliders[id] = position; }
    int combo_selection(int id) override { return combos[id]; }
    void set_combo_selection(int id, int index) override { combos[id] = index; }
    int list_selection(int id) override { return lists[id]; }
    void set_list_selection(int id, int index) override { lists[id] = index; }

    std::map<int, std::wstring> texts;
    std::map<int, int> limits;
    std::map<int, int> checks;
    std::map<int, int> sliders;
    std::map<int, int> combos;
    std::map<int, int> lists;
};

// Controls kept in maps, for testing the data exchange without windows.
#pragma once

#include <map>
#include <string>

#include "dialog/control_access.h"

namespace vistrel {

// Reads go through operator[], so an id that was never set gives 0 or an empty text and gains an
// entry in its map. Check boxes and radio buttons share one map, and checking one button does not
// clear the others.
class FakeControls final : public dialog::ControlAccess {
public:
    std::wstring Text(int id) override { return texts[id]; }
    void SetText(int id, std::wstring_view text) override { texts[id] = std::wstring(text); }
    // Only recorded: SetText and direct writes to the map may still exceed it, which lets tests
    // offer texts that are too long.
    void LimitText(int id, int maxChars) override { limits[id] = maxChars; }
    int Check(int id) override { return checks[id]; }
    void SetCheck(int id, int state) override { checks[id] = state; }
    int SliderPosition(int id) override { return sliders[id]; }
    void SetSliderPosition(int id, int position) override { sliders[id] = position; }
    int ComboSelection(int id) override { return combos[id]; }
    void SetComboSelection(int id, int index) override { combos[id] = index; }
    int ListSelection(int id) override { return lists[id]; }
    void SetListSelection(int id, int index) override { lists[id] = index; }
    int HotKey(int id) override { return hotKeys[id]; }
    void SetHotKey(int id, int value) override { hotKeys[id] = value; }

    // Public, so that tests can play the user by changing entries and can look at what was put.
    std::map<int, std::wstring> texts;
    std::map<int, int> limits;
    std::map<int, int> checks;
    std::map<int, int> sliders;
    std::map<int, int> combos;
    std::map<int, int> lists;
    std::map<int, int> hotKeys;
};

}  // namespace vistrel

// What the data exchange reads from and writes to the controls of one dialog. The Win32 dialog answers with its
// real controls; anything else (a test) may stand in.
#pragma once

#include <string>
#include <string_view>

namespace vistrel::dialog {

class ControlAccess {
public:
    virtual ~ControlAccess() = default;

    [[nodiscard]] virtual std::wstring Text(int id) = 0;
    virtual void SetText(int id, std::wstring_view text) = 0;
    // The edit takes at most `maxChars` characters from the keyboard.
    virtual void LimitText(int id, int maxChars) = 0;

    // Check states as the button messages give them: 0 unchecked, 1 checked, 2 indeterminate.
    [[nodiscard]] virtual int Check(int id) = 0;
    virtual void SetCheck(int id, int state) = 0;

    [[nodiscard]] virtual int SliderPosition(int id) = 0;
    virtual void SetSliderPosition(int id, int position) = 0;

    // Selected item of a combo box or row of a list box; -1 when none.
    [[nodiscard]] virtual int ComboSelection(int id) = 0;
    virtual void SetComboSelection(int id, int index) = 0;
    [[nodiscard]] virtual int ListSelection(int id) = 0;
    virtual void SetListSelection(int id, int index) = 0;

    // A hot-key control's value: virtual key in the low byte, HOTKEYF_* modifiers in the high byte; 0 for none.
    [[nodiscard]] virtual int HotKey(int id) = 0;
    virtual void SetHotKey(int id, int value) = 0;
};

}  // namespace vistrel::dialog

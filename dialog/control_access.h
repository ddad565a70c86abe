// What the data exchange reads from and writes to the controls of one dialog. The Win32 dialog answers with its
// real controls; anything else (a test) may stand in.
#pragma once

#include <string>
#include <string_view>

namespace dialog {

class ControlAccess {
public:
    virtual ~ControlAccess() = default;

    [[nodiscard]] virtual std::wstring text(int id) = 0;
    virtual void set_text(int id, std::wstring_view text) = 0;
    // The edit takes at most `max_chars` characters from the keyboard.
    virtual void limit_text(int id, int max_chars) = 0;

    // Check states as the button messages give them: 0 unchecked, 1 checked, 2 indeterminate.
    [[nodiscard]] virtual int check(int id) = 0;
    virtual void set_check(int id, int state) = 0;

    [[nodiscard]] virtual int slider_position(int id) = 0;
    virtual void set_slider_position(int id, int position) = 0;

    // Selected item of a combo box or row of a list box; -1 when none.
    [[nodiscard]] virtual int combo_selection(int id) = 0;
    virtual void set_combo_selection(int id, int index) = 0;
    [[nodiscard]] virtual int list_selection(int id) = 0;
    virtual void set_list_selection(int id, int index) = 0;
};

}  // namespace dialog

// The data exchange's view of a real dialog: each call sends the matching message to the dialog's control.
#pragma once

#include <windows.h>

#include "dialog/control_access.h"

namespace dialog {

class WindowControlAccess final : public ControlAccess {
public:
    explicit WindowControlAccess(HWND dialog) : dialog_(dialog) {}

    std::wstring text(int id) override;
    void set_text(int id, std::wstring_view text) override;
    void limit_text(int id, int max_chars) override;
    int check(int id) override;
    void set_check(int id, int state) override;
    int slider_position(int id) override;
    void set_slider_position(int id, int position) override;
    int combo_selection(int id) override;
    void set_combo_selection(int id, int index) override;
    int list_selection(int id) override;
    void set_list_selection(int id, int index) override;

private:
    LRESULT send(int id, UINT message, WPARAM wparam = 0, LPARAM lparam = 0) const {
        return SendDlgItemMessageW(dialog_, id, message, wparam, lparam);
    }

    HWND dialog_;
};

}  // namespace dialog

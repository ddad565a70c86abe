// The data exchange's view of a real dialog: each call sends the matching message to the dialog's control.
#pragma once

#include <windows.h>

#include "dialog/control_access.h"

namespace vistrel::dialog {

// Holds nothing but the window handle, so it is cheap to make for a single exchange, as
// ModalDialog::UpdateData does. The window must exist while the object is in use.
class WindowControlAccess final : public ControlAccess {
public:
    explicit WindowControlAccess(HWND dialog) : dialog_(dialog) {}

    std::wstring Text(int id) override;
    void SetText(int id, std::wstring_view text) override;
    void LimitText(int id, int maxChars) override;
    int Check(int id) override;
    void SetCheck(int id, int state) override;
    int SliderPosition(int id) override;
    void SetSliderPosition(int id, int position) override;
    int ComboSelection(int id) override;
    void SetComboSelection(int id, int index) override;
    int ListSelection(int id) override;
    void SetListSelection(int id, int index) override;
    int HotKey(int id) override;
    void SetHotKey(int id, int value) override;

private:
    // Waits for the control's answer, so a change is in effect when the call returns. The
    // parameters default to 0 for queries such as BM_GETCHECK that take none.
    LRESULT Send(int id, UINT message, WPARAM wparam = 0, LPARAM lparam = 0) const {
        return SendDlgItemMessageW(dialog_, id, message, wparam, lparam);
    }

    // Borrowed: this class does not destroy the window.
    HWND dialog_;
};

}  // namespace vistrel::dialog

// A modal dialog made from a dialog template resource. Commands and notifications reach handlers registered by
// control identifier and notification code; the data exchange table moves values between controls and members.
// Every message passes the exception barrier: what a handler throws is reported and the dialog goes on.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "dialog/exchange_table.h"

namespace vistrel::dialog {

class ModalDialog {
public:
    explicit ModalDialog(int templateId) : templateId_(templateId) {}
    virtual ~ModalDialog() = default;
    ModalDialog(const ModalDialog&) = delete;
    ModalDialog& operator=(const ModalDialog&) = delete;

    // Shows the dialog and returns the result it was ended with (IDOK, IDCANCEL, ...); -1 when it could not be made.
    INT_PTR Run(HWND owner = nullptr);

    [[nodiscard]] HWND hwnd() const { return hwnd_; }
    [[nodiscard]] HWND Item(int id) const { return GetDlgItem(hwnd_, id); }

protected:
    using CommandHandler = std::function<void()>;
    using NotifyHandler = std::function<LRESULT(const NMHDR&)>;

    void BindCommand(int id, WORD code, CommandHandler handler);
    void BindNotify(int id, UINT code, NotifyHandler handler);

    // Take (true) or put (false) of every exchanged value. A failed take shows its message, puts the focus on
    // the control concerned and gives false.
    bool UpdateData(bool take = true);
    [[nodiscard]] ExchangeTable& exchange() { return exchange_; }

    void End(INT_PTR result) { EndDialog(hwnd_, result); }

    // WM_INITDIALOG: puts all values by default. True lets the system set the focus.
    virtual bool OnInitDialog();
    // Enter or the OK button: take all values, end with IDOK when they pass.
    virtual void OnOK();
    // Esc or the Cancel button: end with IDCANCEL.
    virtual void OnCancel();
    // Any other message. Gives nullopt for the default handling, otherwise what the dialog procedure returns
    // (the brush for WM_CTLCOLOR*, TRUE for most handled messages).
    virtual std::optional<INT_PTR> OnMessage(UINT message, WPARAM wparam, LPARAM lparam);

private:
    static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    INT_PTR HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
    void ReportFailure(const TakeFailure& failure);

    int templateId_;
    HWND hwnd_ = nullptr;
    ExchangeTable exchange_;
    std::map<std::pair<int, WORD>, CommandHandler> commands_;
    std::map<std::pair<int, UINT>, NotifyHandler> notifications_;
};

}  // namespace vistrel::dialog

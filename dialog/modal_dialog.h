// A modal dialog made from a dialog template resource. Commands and notifications reach handlers registered by
// control identifier and notification code; the data exchange table moves values between controls and members.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "dialog/exchange_table.h"

namespace dialog {

class ModalDialog {
public:
    explicit ModalDialog(int template_id) : template_id_(template_id) {}
    virtual ~ModalDialog() = default;
    ModalDialog(const ModalDialog&) = delete;
    ModalDialog& operator=(const ModalDialog&) = delete;

    // Shows the dialog and returns the result it was ended with (IDOK, IDCANCEL, ...); -1 when it could not be made.
    INT_PTR run(HWND owner = nullptr);

    [[nodiscard]] HWND hwnd() const { return hwnd_; }
    [[nodiscard]] HWND item(int id) const { return GetDlgItem(hwnd_, id); }

protected:
    using CommandHandler = std::function<void()>;
    using NotifyHandler = std::function<LRESULT(const NMHDR&)>;

    void on_command(int id, WORD code, CommandHandler handler);
    void on_notify(int id, UINT code, NotifyHandler handler);

    // Take (true) or put (false) of every exchanged value. A failed take shows its message, puts the focus on
    // the control concerned and gives false.
    bool update_data(bool take = true);
    [[nodiscard]] ExchangeTable& exchange() { return exchange_; }

    void end(INT_PTR result) { EndDialog(hwnd_, result); }

    // WM_INITDIALOG: puts all values by default. True lets the system set the focus.
    virtual bool on_init_dialog();
    // Enter or the OK button: take all values, end with IDOK when they pass.
    virtual void on_ok();
    // Esc or the Cancel button: end with IDCANCEL.
    virtual void on_cancel();
    // Any other message. Gives nullopt for the default handling, otherwise what the dialog procedure returns
    // (the brush for WM_CTLCOLOR*, TRUE for most handled messages).
    virtual std::optional<INT_PTR> on_message(UINT message, WPARAM wparam, LPARAM lparam);

private:
    static INT_PTR CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    INT_PTR handle(UINT message, WPARAM wparam, LPARAM lparam);
    void report_failure(const TakeFailure& failure);

    int template_id_;
    HWND hwnd_ = nullptr;
    ExchangeTable exchange_;
    std::map<std::pair<int, WORD>, CommandHandler> commands_;
    std::map<std::pair<int, UINT>, NotifyHandler> notifications_;
};

}  // namespace dialog

/*
 * Runs a dialog template modally and routes its messages to one ModalDialog object. Run passes the
 * object along as the init parameter, Procedure keeps it in DWLP_USER and calls HandleMessage
 * inside the exception barrier, and HandleMessage tries the registered handlers first, then OK and
 * Cancel, then OnMessage. UpdateData connects the exchange table to the live controls, so it needs
 * the window handle that arrives with WM_INITDIALOG.
 */
#include "dialog/modal_dialog.h"

#include "dialog/application.h"
#include "dialog/ui_message_text.h"
#include "dialog/window_control_access.h"
#include "win32/exception_barrier.h"
#include "win32/ui_language.h"

namespace vistrel::dialog {

INT_PTR ModalDialog::Run(HWND owner) {
    Application* app = Application::current();
    const HINSTANCE instance = app ? app->instance() : GetModuleHandleW(nullptr);
    const DLGTEMPLATE* const dialogTemplate = win32::UiDialogTemplate(templateId_, instance);
    // DialogBoxIndirectParamW also gives -1 on failure, so a caller has one value to test.
    if (dialogTemplate == nullptr) return -1;
    return DialogBoxIndirectParamW(instance, dialogTemplate, owner, &ModalDialog::Procedure,
                                   reinterpret_cast<LPARAM>(this));
}

// Binding the same id and code again replaces the earlier handler.
void ModalDialog::BindCommand(int id, WORD code, CommandHandler handler) {
    commands_[{id, code}] = std::move(handler);
}

void ModalDialog::BindNotify(int id, UINT code, NotifyHandler handler) {
    notifications_[{id, code}] = std::move(handler);
}

bool ModalDialog::UpdateData(bool take) {
    WindowControlAccess controls(hwnd_);
    if (!take) {
        exchange_.Put(controls);
        return true;
    }
    if (const auto failure = exchange_.Take(controls)) {
        ReportFailure(*failure);
        return false;
    }
    return true;
}

void ModalDialog::ReportFailure(const TakeFailure& failure) {
    const std::wstring text = UiMessageText(failure.message);
    if (const Application* app = Application::current()) {
        app->ShowMessage(hwnd_, text, MB_OK | MB_ICONEXCLAMATION);
    } else {
        MessageBoxW(hwnd_, text.c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
    }
    const HWND control = Item(failure.controlId);
    if (control == nullptr) return;
    // Unlike a bare SetFocus, this message also keeps the dialog's default button in step with the
    // focus.
    SendMessageW(hwnd_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
    // Only a control that says it understands EM_SETSEL gets it; 0 to -1 selects the whole text,
    // ready to be typed over.
    if (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageW(control, EM_SETSEL, 0, -1);
}

bool ModalDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void ModalDialog::OnOK() {
    if (UpdateData(true)) End(IDOK);
}

void ModalDialog::OnCancel() {
    End(IDCANCEL);
}

std::optional<INT_PTR> ModalDialog::OnMessage(UINT, WPARAM, LPARAM) {
    return std::nullopt;
}

INT_PTR CALLBACK ModalDialog::Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* self = reinterpret_cast<ModalDialog*>(GetWindowLongPtrW(window, DWLP_USER));
    if (message == WM_INITDIALOG) {
        self = reinterpret_cast<ModalDialog*>(lparam);
        SetWindowLongPtrW(window, DWLP_USER, lparam);
        self->hwnd_ = window;
    }
    // Some messages, such as WM_SETFONT, come before WM_INITDIALOG, when no object is attached
    // yet.
    if (self == nullptr) return FALSE;
    return win32::Barrier(INT_PTR{FALSE}, [&] { return self->HandleMessage(message, wparam, lparam); });
}

INT_PTR ModalDialog::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_INITDIALOG: return OnInitDialog() ? TRUE : FALSE;
        case WM_COMMAND: {
            const int id = LOWORD(wparam);
            const WORD code = HIWORD(wparam);
            // Looked up before the built-in buttons, so a handler bound to IDOK and BN_CLICKED
            // runs in place of OnOK and must end the dialog itself if it should close.
            if (const auto it = commands_.find({id, code}); it != commands_.end()) {
                it->second();
                return TRUE;
            }
            if (code == BN_CLICKED && id == IDOK) {
                OnOK();
                return TRUE;
            }
            if (code == BN_CLICKED && id == IDCANCEL) {
                OnCancel();
                return TRUE;
            }
            break;
        }
        case WM_NOTIFY: {
            const auto& header = *reinterpret_cast<const NMHDR*>(lparam);
            if (const auto it = notifications_.find({static_cast<int>(header.idFrom), header.code});
                it != notifications_.end()) {
                // The return value of a dialog procedure only says that the message was handled;
                // the answer to the notification travels in DWLP_MSGRESULT.
                SetWindowLongPtrW(hwnd_, DWLP_MSGRESULT, it->second(header));
                return TRUE;
            }
            break;
        }
        default: break;
    }
    // Commands and notifications without a handler come here too, after the switch.
    if (const auto result = OnMessage(message, wparam, lparam)) return *result;
    return FALSE;
}

}  // namespace vistrel::dialog

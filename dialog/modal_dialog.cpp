#include "dialog/modal_dialog.h"

#include "dialog/application.h"
#include "dialog/window_control_access.h"

namespace dialog {

INT_PTR ModalDialog::run(HWND owner) {
    Application* app = Application::current();
    const HINSTANCE instance = app ? app->instance() : GetModuleHandleW(nullptr);
    return DialogBoxParamW(instance, MAKEINTRESOURCEW(template_id_), owner, &ModalDialog::procedure,
                           reinterpret_cast<LPARAM>(this));
}

void ModalDialog::on_command(int id, WORD code, CommandHandler handler) {
    commands_[{id, code}] = std::move(handler);
}

void ModalDialog::on_notify(int id, UINT code, NotifyHandler handler) {
    notifications_[{id, code}] = std::move(handler);
}

bool ModalDialog::update_data(bool take) {
    WindowControlAccess controls(hwnd_);
    if (!take) {
        exchange_.put(controls);
        return true;
    }
    if (const auto failure = exchange_.take(controls)) {
        report_failure(*failure);
        return false;
    }
    return true;
}

void ModalDialog::report_failure(const TakeFailure& failure) {
    if (const Application* app = Application::current()) {
        app->message_box(hwnd_, failure.message, MB_OK | MB_ICONEXCLAMATION);
    } else {
        MessageBoxW(hwnd_, failure.message.c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
    }
    const HWND control = item(failure.control_id);
    if (control == nullptr) return;
    SendMessageW(hwnd_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
    if (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageW(control, EM_SETSEL, 0, -1);
}

bool ModalDialog::on_init_dialog() {
    update_data(false);
    return true;
}

void ModalDialog::on_ok() {
    if (update_data(true)) end(IDOK);
}

void ModalDialog::on_cancel() {
    end(IDCANCEL);
}

std::optional<INT_PTR> ModalDialog::on_message(UINT, WPARAM, LPARAM) {
    return std::nullopt;
}

INT_PTR CALLBACK ModalDialog::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* self = reinterpret_cast<ModalDialog*>(GetWindowLongPtrW(window, DWLP_USER));
    if (message == WM_INITDIALOG) {
        self = reinterpret_cast<ModalDialog*>(lparam);
        SetWindowLongPtrW(window, DWLP_USER, lparam);
        self->hwnd_ = window;
    }
    if (self == nullptr) return FALSE;
    return self->handle(message, wparam, lparam);
}

INT_PTR ModalDialog::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_INITDIALOG: return on_init_dialog() ? TRUE : FALSE;
        case WM_COMMAND: {
            const int id = LOWORD(wparam);
            const WORD code = HIWORD(wparam);
            if (const auto it = commands_.find({id, code}); it != commands_.end()) {
                it->second();
                return TRUE;
            }
            if (code == BN_CLICKED && id == IDOK) {
                on_ok();
                return TRUE;
            }
            if (code == BN_CLICKED && id == IDCANCEL) {
                on_cancel();
                return TRUE;
            }
            break;
        }
        case WM_NOTIFY: {
            const auto& header = *reinterpret_cast<const NMHDR*>(lparam);
            if (const auto it = notifications_.find({static_cast<int>(header.idFrom), header.code});
                it != notifications_.end()) {
                SetWindowLongPtrW(hwnd_, DWLP_MSGRESULT, it->second(header));
                return TRUE;
            }
            break;
        }
        default: break;
    }
    if (const auto result = on_message(message, wparam, lparam)) return *result;
    return FALSE;
}

}  // namespace dialog

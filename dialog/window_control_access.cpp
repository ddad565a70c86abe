#include "dialog/window_control_access.h"

#include <commctrl.h>

#include <string>

namespace dialog {

std::wstring WindowControlAccess::text(int id) {
    const HWND control = GetDlgItem(dialog_, id);
    std::wstring out(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    out.resize(static_cast<std::size_t>(GetWindowTextW(control, out.data(), static_cast<int>(out.size()))));
    return out;
}

void WindowControlAccess::set_text(int id, std::wstring_view text) {
    const std::wstring copy(text);
    SetDlgItemTextW(dialog_, id, copy.c_str());
}

void WindowControlAccess::limit_text(int id, int max_chars) {
    send(id, EM_LIMITTEXT, static_cast<WPARAM>(max_chars));
}

int WindowControlAccess::check(int id) {
    return static_cast<int>(send(id, BM_GETCHECK));
}

void WindowControlAccess::set_check(int id, int state) {
    send(id, BM_SETCHECK, static_cast<WPARAM>(state));
}

int WindowControlAccess::slider_position(int id) {
    return static_cast<int>(send(id, TBM_GETPOS));
}

void WindowControlAccess::set_slider_position(int id, int position) {
    send(id, TBM_SETPOS, TRUE, position);
}

int WindowControlAccess::combo_selection(int id) {
    return static_cast<int>(send(id, CB_GETCURSEL));
}

void WindowControlAccess::set_combo_selection(int id, int index) {
    send(id, CB_SETCURSEL, static_cast<WPARAM>(index));
}

int WindowControlAccess::list_selection(int id) {
    return static_cast<int>(send(id, LB_GETCURSEL));
}

void WindowControlAccess::set_list_selection(int id, int index) {
    send(id, LB_SETCURSEL, static_cast<WPARAM>(index));
}

}  // namespace dialog

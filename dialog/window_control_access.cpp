/*
 * Carries out the exchange's reads and writes on the dialog's child windows, with window-text
 * calls for text and control messages for the rest. No control handle is kept: each call finds its
 * control again by id.
 */
#include "dialog/window_control_access.h"

#include <commctrl.h>

#include <string>

namespace vistrel::dialog {

std::wstring WindowControlAccess::Text(int id) {
    const HWND control = GetDlgItem(dialog_, id);
    // The reported length leaves out the terminating null and can exceed the real one, so the
    // buffer gets one character more and is then cut to the count actually copied.
    std::wstring out(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    out.resize(static_cast<std::size_t>(GetWindowTextW(control, out.data(), static_cast<int>(out.size()))));
    return out;
}

void WindowControlAccess::SetText(int id, std::wstring_view text) {
    // The call needs a null-terminated string, which a view does not promise.
    const std::wstring copy(text);
    SetDlgItemTextW(dialog_, id, copy.c_str());
}

void WindowControlAccess::LimitText(int id, int maxChars) {
    Send(id, EM_LIMITTEXT, static_cast<WPARAM>(maxChars));
}

int WindowControlAccess::Check(int id) {
    return static_cast<int>(Send(id, BM_GETCHECK));
}

void WindowControlAccess::SetCheck(int id, int state) {
    Send(id, BM_SETCHECK, static_cast<WPARAM>(state));
}

int WindowControlAccess::SliderPosition(int id) {
    return static_cast<int>(Send(id, TBM_GETPOS));
}

void WindowControlAccess::SetSliderPosition(int id, int position) {
    Send(id, TBM_SETPOS, TRUE, position);
}

int WindowControlAccess::ComboSelection(int id) {
    // Gives CB_ERR, which is -1, when nothing is selected. Putting -1 back clears the selection,
    // so an empty choice survives the round trip.
    return static_cast<int>(Send(id, CB_GETCURSEL));
}

void WindowControlAccess::SetComboSelection(int id, int index) {
    Send(id, CB_SETCURSEL, static_cast<WPARAM>(index));
}

int WindowControlAccess::ListSelection(int id) {
    return static_cast<int>(Send(id, LB_GETCURSEL));
}

void WindowControlAccess::SetListSelection(int id, int index) {
    Send(id, LB_SETCURSEL, static_cast<WPARAM>(index));
}

int WindowControlAccess::HotKey(int id) {
    return LOWORD(Send(id, HKM_GETHOTKEY));
}

void WindowControlAccess::SetHotKey(int id, int value) {
    Send(id, HKM_SETHOTKEY, static_cast<WPARAM>(value & 0xFFFF));
}

}  // namespace vistrel::dialog

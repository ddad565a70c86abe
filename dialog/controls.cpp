#include "dialog/controls.h"

#include <commctrl.h>

namespace dialog {

bool Control::attach(HWND dialog, int id) {
    hwnd_ = GetDlgItem(dialog, id);
    return hwnd_ != nullptr;
}

void Control::show(bool visible) const {
    ShowWindow(hwnd_, visible ? SW_SHOW : SW_HIDE);
}

std::wstring Control::text() const {
    std::wstring out(static_cast<std::size_t>(GetWindowTextLengthW(hwnd_)) + 1, L'\0');
    out.resize(static_cast<std::size_t>(GetWindowTextW(hwnd_, out.data(), static_cast<int>(out.size()))));
    return out;
}

void Control::set_text(std::wstring_view text) const {
    const std::wstring copy(text);
    SetWindowTextW(hwnd_, copy.c_str());
}

void Control::add_style(LONG_PTR style) const {
    SetWindowLongPtrW(hwnd_, GWL_STYLE, GetWindowLongPtrW(hwnd_, GWL_STYLE) | style);
}

int TabStrip::add_tab(std::wstring_view caption) const {
    std::wstring copy(caption);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = copy.data();
    return static_cast<int>(send(TCM_INSERTITEMW, static_cast<WPARAM>(count()), reinterpret_cast<LPARAM>(&item)));
}

int TabStrip::count() const {
    return static_cast<int>(send(TCM_GETITEMCOUNT));
}
int TabStrip::selection() const {
    return static_cast<int>(send(TCM_GETCURSEL));
}
void TabStrip::select(int index) const {
    send(TCM_SETCURSEL, static_cast<WPARAM>(index));
}

WORD HotKeyControl::hot_key() const {
    return LOWORD(send(HKM_GETHOTKEY));
}

void HotKeyControl::set_hot_key(BYTE virtual_key, BYTE modifiers) const {
    send(HKM_SETHOTKEY, MAKEWORD(virtual_key, modifiers));
}

void Slider::set_range(int min, int max, bool redraw) const {
    send(TBM_SETRANGEMIN, FALSE, min);
    send(TBM_SETRANGEMAX, redraw ? TRUE : FALSE, max);
}

int Slider::position() const {
    return static_cast<int>(send(TBM_GETPOS));
}
void Slider::set_position(int position) const {
    send(TBM_SETPOS, TRUE, position);
}

int ListBox::add(std::wstring_view text) const {
    const std::wstring copy(text);
    return static_cast<int>(send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(copy.c_str())));
}

int ListBox::insert(int index, std::wstring_view text) const {
    const std::wstring copy(text);
    return static_cast<int>(send(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(copy.c_str())));
}

void ListBox::remove(int index) const {
    send(LB_DELETESTRING, static_cast<WPARAM>(index));
}
void ListBox::clear() const {
    send(LB_RESETCONTENT);
}
int ListBox::count() const {
    return static_cast<int>(send(LB_GETCOUNT));
}
int ListBox::selection() const {
    return static_cast<int>(send(LB_GETCURSEL));
}
void ListBox::select(int index) const {
    send(LB_SETCURSEL, static_cast<WPARAM>(index));
}

int ComboBox::add(std::wstring_view text) const {
    const std::wstring copy(text);
    return static_cast<int>(send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(copy.c_str())));
}

int ComboBox::count() const {
    return static_cast<int>(send(CB_GETCOUNT));
}

std::wstring ComboBox::item_text(int index) const {
    const LRESULT length = send(CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
    if (length == CB_ERR) return {};
    std::wstring out(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied = send(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(out.data()));
    out.resize(copied == CB_ERR ? 0 : static_cast<std::size_t>(copied));
    return out;
}

int ComboBox::selection() const {
    return static_cast<int>(send(CB_GETCURSEL));
}
void ComboBox::select(int index) const {
    send(CB_SETCURSEL, static_cast<WPARAM>(index));
}

void Edit::set_read_only(bool read_only) const {
    send(EM_SETREADONLY, read_only ? TRUE : FALSE);
}
void Edit::limit(int max_chars) const {
    send(EM_LIMITTEXT, static_cast<WPARAM>(max_chars));
}

int Button::check() const {
    return static_cast<int>(send(BM_GETCHECK));
}
void Button::set_check(int state) const {
    send(BM_SETCHECK, static_cast<WPARAM>(state));
}

}  // namespace dialog

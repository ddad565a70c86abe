/*
 * Carries out control operations as window calls and messages on the handle stored by Attach,
 * which therefore has to succeed first. Message results go back to the caller mostly as they come,
 * so -1 from a list or combo box means no selection or an error. Incoming text is copied because a
 * view need not end in a null, which the window functions rely on.
 */
#include "dialog/controls.h"

#include <commctrl.h>

namespace vistrel::dialog {

// A failed call also drops an earlier binding, as the handle becomes null.
bool Control::Attach(HWND dialog, int id) {
    hwnd_ = GetDlgItem(dialog, id);
    return hwnd_ != nullptr;
}

void Control::Show(bool visible) const {
    ShowWindow(hwnd_, visible ? SW_SHOW : SW_HIDE);
}

std::wstring Control::Text() const {
    // The extra place is for the terminator. The reported length can exceed the real one, so the
    // text is cut to the count actually copied: "abc" gives a buffer of 4 and a result of 3.
    std::wstring out(static_cast<std::size_t>(GetWindowTextLengthW(hwnd_)) + 1, L'\0');
    out.resize(static_cast<std::size_t>(GetWindowTextW(hwnd_, out.data(), static_cast<int>(out.size()))));
    return out;
}

void Control::SetText(std::wstring_view text) const {
    const std::wstring copy(text);
    SetWindowTextW(hwnd_, copy.c_str());
}

void Control::AddStyle(LONG_PTR style) const {
    // Only adds bits to the current style; it cannot clear one.
    SetWindowLongPtrW(hwnd_, GWL_STYLE, GetWindowLongPtrW(hwnd_, GWL_STYLE) | style);
}

int TabStrip::AddTab(std::wstring_view caption) const {
    // Not const, because pszText takes a writable pointer.
    std::wstring copy(caption);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = copy.data();
    // The current count is the index after the last tab: with two tabs, the new one is inserted at
    // 2.
    return static_cast<int>(Send(TCM_INSERTITEMW, static_cast<WPARAM>(Count()), reinterpret_cast<LPARAM>(&item)));
}

int TabStrip::Count() const {
    return static_cast<int>(Send(TCM_GETITEMCOUNT));
}
int TabStrip::Selection() const {
    return static_cast<int>(Send(TCM_GETCURSEL));
}
void TabStrip::Select(int index) const {
    Send(TCM_SETCURSEL, static_cast<WPARAM>(index));
}

void Slider::SetRange(int min, int max, bool redraw) const {
    // The minimum is set without redrawing, so the slider is repainted at most once, with both
    // limits in place.
    Send(TBM_SETRANGEMIN, FALSE, min);
    Send(TBM_SETRANGEMAX, redraw ? TRUE : FALSE, max);
}

int Slider::Position() const {
    return static_cast<int>(Send(TBM_GETPOS));
}
void Slider::SetPosition(int position) const {
    Send(TBM_SETPOS, TRUE, position);
}

int ListBox::Add(std::wstring_view text) const {
    const std::wstring copy(text);
    // In a sorted list box the returned index is where the item landed, not necessarily the end.
    return static_cast<int>(Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(copy.c_str())));
}

int ListBox::Insert(int index, std::wstring_view text) const {
    const std::wstring copy(text);
    // Unlike Add, this does not sort; index -1 puts the item at the end.
    return static_cast<int>(Send(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(copy.c_str())));
}

void ListBox::Remove(int index) const {
    Send(LB_DELETESTRING, static_cast<WPARAM>(index));
}
void ListBox::Clear() const {
    Send(LB_RESETCONTENT);
}
int ListBox::Count() const {
    return static_cast<int>(Send(LB_GETCOUNT));
}
int ListBox::Selection() const {
    return static_cast<int>(Send(LB_GETCURSEL));
}
void ListBox::Select(int index) const {
    // Index -1 clears the selection of a single-selection list box.
    Send(LB_SETCURSEL, static_cast<WPARAM>(index));
}

int ComboBox::Add(std::wstring_view text) const {
    const std::wstring copy(text);
    return static_cast<int>(Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(copy.c_str())));
}

int ComboBox::Count() const {
    return static_cast<int>(Send(CB_GETCOUNT));
}

std::wstring ComboBox::ItemText(int index) const {
    const LRESULT length = Send(CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
    // An index without an item gives an empty string; going on would size the buffer from -1.
    if (length == CB_ERR) return {};
    std::wstring out(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied = Send(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(out.data()));
    out.resize(copied == CB_ERR ? 0 : static_cast<std::size_t>(copied));
    return out;
}

int ComboBox::Selection() const {
    return static_cast<int>(Send(CB_GETCURSEL));
}
void ComboBox::Select(int index) const {
    // Index -1 clears the selection here too.
    Send(CB_SETCURSEL, static_cast<WPARAM>(index));
}

void Edit::SetReadOnly(bool readOnly) const {
    Send(EM_SETREADONLY, readOnly ? TRUE : FALSE);
}
void Edit::Limit(int maxChars) const {
    // Limits what the user enters; text set by the program may be longer, and existing text is not
    // cut.
    Send(EM_LIMITTEXT, static_cast<WPARAM>(maxChars));
}

int Button::Check() const {
    return static_cast<int>(Send(BM_GETCHECK));
}
void Button::SetCheck(int state) const {
    Send(BM_SETCHECK, static_cast<WPARAM>(state));
}

}  // namespace vistrel::dialog

// Thin owners for the controls of a dialog: each is bound to one control by its identifier and sends that
// control's messages. The dialog window owns the control windows; these objects only talk to them.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace dialog {

class Control {
public:
    // Binds to control `id` of `dialog`; gives false when the dialog has no such control.
    bool attach(HWND dialog, int id);

    [[nodiscard]] HWND hwnd() const { return hwnd_; }
    [[nodiscard]] int id() const { return hwnd_ ? GetDlgCtrlID(hwnd_) : 0; }

    void show(bool visible) const;
    [[nodiscard]] bool visible() const { return IsWindowVisible(hwnd_) != FALSE; }
    void enable(bool enabled) const { EnableWindow(hwnd_, enabled ? TRUE : FALSE); }
    [[nodiscard]] std::wstring text() const;
    void set_text(std::wstring_view text) const;
    void add_style(LONG_PTR style) const;
    void invalidate() const { InvalidateRect(hwnd_, nullptr, TRUE); }

protected:
    LRESULT send(UINT message, WPARAM wparam = 0, LPARAM lparam = 0) const {
        return SendMessageW(hwnd_, message, wparam, lparam);
    }

private:
    HWND hwnd_ = nullptr;
};

class TabStrip : public Control {
public:
    // Appends a tab with text only; gives its index, -1 on failure.
    int add_tab(std::wstring_view caption) const;
    [[nodiscard]] int count() const;
    [[nodiscard]] int selection() const;
    void select(int index) const;
};

class HotKeyControl : public Control {
public:
    // The key as HKM_GETHOTKEY gives it: virtual key in the low byte, HOTKEYF_* modifiers in the high byte.
    [[nodiscard]] WORD hot_key() const;
    void set_hot_key(BYTE virtual_key, BYTE modifiers) const;
};

class Slider : public Control {
public:
    void set_range(int min, int max, bool redraw) const;
    [[nodiscard]] int position() const;
    void set_position(int position) const;
};

class ListBox : public Control {
public:
    int add(std::wstring_view text) const;
    int insert(int index, std::wstring_view text) const;
    void remove(int index) const;
    void clear() const;
    [[nodiscard]] int count() const;
    [[nodiscard]] int selection() const;
    void select(int index) const;
};

class ComboBox : public Control {
public:
    int add(std::wstring_view text) const;
    [[nodiscard]] int count() const;
    [[nodiscard]] std::wstring item_text(int index) const;
    [[nodiscard]] int selection() const;
    void select(int index) const;
};

class Edit : public Control {
public:
    void set_read_only(bool read_only) const;
    void limit(int max_chars) const;
};

class Button : public Control {
public:
    [[nodiscard]] int check() const;
    void set_check(int state) const;
};

class Static : public Control {};

}  // namespace dialog

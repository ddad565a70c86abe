// Thin owners for the controls of a dialog: each is bound to one control by its identifier and sends that
// control's messages. The dialog window owns the control windows; these objects only talk to them.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace vistrel::dialog {

class Control {
public:
    // Binds to control `id` of `dialog`; gives false when the dialog has no such control.
    bool Attach(HWND dialog, int id);

    [[nodiscard]] HWND hwnd() const { return hwnd_; }
    [[nodiscard]] int id() const { return hwnd_ ? GetDlgCtrlID(hwnd_) : 0; }

    void Show(bool visible) const;
    [[nodiscard]] bool IsVisible() const { return IsWindowVisible(hwnd_) != FALSE; }
    void Enable(bool enabled) const { EnableWindow(hwnd_, enabled ? TRUE : FALSE); }
    [[nodiscard]] std::wstring Text() const;
    void SetText(std::wstring_view text) const;
    void AddStyle(LONG_PTR style) const;
    void Invalidate() const { InvalidateRect(hwnd_, nullptr, TRUE); }

protected:
    LRESULT Send(UINT message, WPARAM wparam = 0, LPARAM lparam = 0) const {
        return SendMessageW(hwnd_, message, wparam, lparam);
    }

private:
    HWND hwnd_ = nullptr;
};

class TabStrip : public Control {
public:
    // Appends a tab with text only; gives its index, -1 on failure.
    int AddTab(std::wstring_view caption) const;
    [[nodiscard]] int Count() const;
    [[nodiscard]] int Selection() const;
    void Select(int index) const;
};

class Slider : public Control {
public:
    void SetRange(int min, int max, bool redraw) const;
    [[nodiscard]] int Position() const;
    void SetPosition(int position) const;
};

class ListBox : public Control {
public:
    int Add(std::wstring_view text) const;
    int Insert(int index, std::wstring_view text) const;
    void Remove(int index) const;
    void Clear() const;
    [[nodiscard]] int Count() const;
    [[nodiscard]] int Selection() const;
    void Select(int index) const;
};

class ComboBox : public Control {
public:
    int Add(std::wstring_view text) const;
    [[nodiscard]] int Count() const;
    [[nodiscard]] std::wstring ItemText(int index) const;
    [[nodiscard]] int Selection() const;
    void Select(int index) const;
};

class Edit : public Control {
public:
    void SetReadOnly(bool readOnly) const;
    void Limit(int maxChars) const;
};

class Button : public Control {
public:
    [[nodiscard]] int Check() const;
    void SetCheck(int state) const;
};

class Static : public Control {};

}  // namespace vistrel::dialog

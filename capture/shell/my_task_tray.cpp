#include "capture/shell/my_task_tray.h"

#include <shellapi.h>

#include <algorithm>
#include <cwchar>

#include "capture/resources/command_ids.h"
#include "win32/ui_language.h"

namespace vistrel {

namespace {

constexpr int kRetryPauseMs = 10;
constexpr int kMaxTries = 200;  // two seconds of retries at most

template <class Attempt>
bool Retry(Attempt attempt, int tries) {
    for (int i = 0; i < tries; ++i) {
        if (attempt()) return true;
        Sleep(kRetryPauseMs);
    }
    return false;
}

// Copies as much of `from` as fits, with the terminator.
template <std::size_t N>
void CopyText(const std::wstring& from, wchar_t (&to)[N]) {
    const std::size_t n = std::min(from.size(), N - 1);
    std::copy_n(from.c_str(), n, to);
    to[n] = L'\0';
}

}  // namespace

MyTaskTray::MyTaskTray(UINT callbackMessage, HWND callbackWindow, HINSTANCE module)
    : message_(callbackMessage), window_(callbackWindow), module_(module) {
    wchar_t version[32];
    swprintf(version, 32, L"%d.%d.%02d", VISTREL_VERSION_MAJOR, VISTREL_VERSION_MINOR, VISTREL_VERSION_PATCH);
    tooltip_ = win32::UiText(IDS_TRAY_TIP, {version});
}

void MyTaskTray::SelectModeChanged(bool on) {
    icon_ = on ? IDI_TRAY_ON : IDI_TRAY_OFF;
    Modify(note_.empty() ? tooltip_ : tooltip_ + L"\n" + note_, icon_);
}

void MyTaskTray::SetTipNote(const std::wstring& note) {
    if (note == note_) return;
    note_ = note;
    SelectModeChanged(icon_ == IDI_TRAY_ON);
}

void MyTaskTray::ShowBalloon(const std::wstring& title, const std::wstring& text) {
    if (!present_) return;
    NOTIFYICONDATAW data = Data();
    data.uFlags = NIF_INFO;
    data.dwInfoFlags = NIIF_WARNING;
    CopyText(title, data.szInfoTitle);
    CopyText(text, data.szInfo);
    Shell_NotifyIconW(NIM_MODIFY, &data);
}

NOTIFYICONDATAW MyTaskTray::Data() const {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = window_;
    data.uID = 0;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = message_;
    return data;
}

void MyTaskTray::Add() {
    NOTIFYICONDATAW data = Data();
    present_ = Retry(
        [&] {
            Shell_NotifyIconW(NIM_ADD, &data);
            return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
        },
        kMaxTries);
}

void MyTaskTray::Modify(const std::wstring& tip, int iconId) {
    NOTIFYICONDATAW data = Data();
    data.hIcon = LoadIconW(module_, MAKEINTRESOURCEW(iconId));
    CopyText(tip, data.szTip);
    if (present_) {
        present_ = Retry([&] { return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE; }, kMaxTries);
    } else {
        // No icon yet: one quick try, so that a desktop without a notification
        // area does not stall every change of mode.
        Shell_NotifyIconW(NIM_ADD, &data);
        present_ = Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
    }
}

void MyTaskTray::Delete() {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = window_;
    data.uID = 0;
    Shell_NotifyIconW(NIM_DELETE, &data);
    present_ = false;
}

void MyTaskTray::ShowMenu(HMENU menu) const {
    // The menu's message loop may run the exit handler, which destroys this object: after the menu only locals.
    const HWND owner = window_;
    POINT pt;
    if (!GetCursorPos(&pt) || !SetForegroundWindow(owner)) return;
    TrackPopupMenu(menu, TPM_RIGHTBUTTON, pt.x, pt.y, 0, owner, nullptr);
    // Lets the menu close when the user clicks elsewhere the next time.
    PostMessageW(owner, WM_NULL, 0, 0);
}

}  // namespace vistrel

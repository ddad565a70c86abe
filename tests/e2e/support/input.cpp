#include "input.h"

#include <string>
#include <vector>

#include "win32/scoped.h"

namespace e2e {

namespace {

bool IsExtended(WORD vk) {
    switch (vk) {
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
        case VK_INSERT:
        case VK_DELETE:
        case VK_HOME:
        case VK_END:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_RCONTROL:
        case VK_RMENU:
        case VK_DIVIDE:
        case VK_NUMLOCK:
        case VK_SNAPSHOT:
        case VK_LWIN:
        case VK_RWIN:
        case VK_APPS: return true;
        default: return false;
    }
}

INPUT KeyEvent(WORD vk, bool down) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    // Without the scan code a hot-key control under Wine records a wrong key.
    in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = (down ? 0 : KEYEVENTF_KEYUP) | (IsExtended(vk) ? KEYEVENTF_EXTENDEDKEY : 0);
    return in;
}

INPUT MouseEventOf(DWORD flags) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;  // no MOUSEEVENTF_ABSOLUTE: the event happens where SetCursorPos put the pointer
    return in;
}

bool Send(std::vector<INPUT> events) {
    return SendInput(static_cast<UINT>(events.size()), events.data(), sizeof(INPUT)) == events.size();
}

bool PointerAt(POINT point) {
    POINT now{};
    return GetCursorPos(&now) && now.x == point.x && now.y == point.y;
}

// Under Wine, SetCursorPos from a program without windows may leave the X pointer where it was,
// and the program under test then reports the X pointer's position again a moment later. xdotool
// moves the X pointer itself, so both agree. Without xdotool (on Windows) SetCursorPos is enough.
void MoveXPointer(POINT point) {
    static const bool have_xdotool = GetFileAttributesW(L"Z:\\usr\\bin\\xdotool") != INVALID_FILE_ATTRIBUTES;
    if (!have_xdotool) return;
    // Wine starts a Unix program detached and leaves PROCESS_INFORMATION unfilled (stack garbage that must be
    // neither waited on nor closed), so the shell leaves a file once the X pointer has moved.
    static int serial = 0;
    const std::wstring flag =
        L"/tmp/vistrel-e2e-pointer-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++serial);
    std::wstring command = L"sh -c \"timeout 5 xdotool mousemove --sync " + std::to_wstring(point.x) + L" " +
                           std::to_wstring(point.y) + L"; touch " + flag + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(L"Z:\\bin\\sh", command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return;
    const std::wstring windows_flag = L"Z:" + flag;
    if (WaitUntil([&] { return GetFileAttributesW(windows_flag.c_str()) != INVALID_FILE_ATTRIBUTES; }, 5s, 5ms))
        DeleteFileW(windows_flag.c_str());
}

bool PlacePointer(POINT point) {
    if (!PointerAt(point)) {
        MoveXPointer(point);
        SetCursorPos(point.x, point.y);
        if (!WaitUntil([&] { return PointerAt(point); }, 5s, 5ms)) return false;
    }
    // A zero relative move makes the window under the pointer see a mouse move at the new place.
    return Send({MouseEventOf(MOUSEEVENTF_MOVE)});
}

DWORD DownFlag(Button b) {
    return b == Button::left ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN;
}
DWORD UpFlag(Button b) {
    return b == Button::left ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP;
}

}  // namespace

bool PressKeys(std::initializer_list<WORD> keys) {
    return PressKeys(std::span<const WORD>(keys.begin(), keys.size()));
}

bool PressKeys(std::span<const WORD> keys) {
    if (keys.empty()) return true;
    std::vector<INPUT> events;
    const WORD* last = keys.data() + keys.size() - 1;
    for (const WORD* k = keys.data(); k != last; ++k) events.push_back(KeyEvent(*k, true));
    events.push_back(KeyEvent(*last, true));
    events.push_back(KeyEvent(*last, false));
    for (const WORD* k = last; k != keys.data();) events.push_back(KeyEvent(*--k, false));
    return Send(std::move(events));
}

bool MoveMouse(POINT point) {
    return PlacePointer(point);
}

bool MouseDown(POINT point, Button button) {
    return PlacePointer(point) && Send({MouseEventOf(DownFlag(button))});
}

bool MouseUp(POINT point, Button button) {
    return PlacePointer(point) && Send({MouseEventOf(UpFlag(button))});
}

bool WheelNotch(POINT point) {
    INPUT notch = MouseEventOf(MOUSEEVENTF_WHEEL);
    notch.mi.mouseData = WHEEL_DELTA;
    return PlacePointer(point) && Send({notch});
}

bool Click(POINT point, Button button) {
    return MouseDown(point, button) && MouseUp(point, button);
}

bool DoubleClick(POINT point, Button button) {
    return Click(point, button) && Click(point, button);
}

bool Drag(POINT from, POINT to, int steps, Milliseconds pause, Button button) {
    if (!MouseDown(from, button)) return false;
    Sleep(static_cast<DWORD>(pause.count()));
    for (int i = 1; i <= steps; ++i) {
        const POINT p{from.x + MulDiv(to.x - from.x, i, steps), from.y + MulDiv(to.y - from.y, i, steps)};
        if (!MoveMouse(p)) {
            (void)MouseUp(p, button);
            return false;
        }
        Sleep(static_cast<DWORD>(pause.count()));
    }
    return MouseUp(to, button);
}

}  // namespace e2e

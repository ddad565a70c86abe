#include "window_query.h"

namespace e2e {

namespace {

std::wstring class_of(HWND window) {
    wchar_t name[256];
    const int n = GetClassNameW(window, name, 256);
    return std::wstring(name, n > 0 ? n : 0);
}

BOOL CALLBACK collect(HWND window, LPARAM context) {
    auto& query = *reinterpret_cast<std::pair<DWORD, std::vector<WindowInfo>*>*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == query.first) query.second->push_back({window, class_of(window), IsWindowVisible(window) != FALSE});
    return TRUE;
}

}  // namespace

std::string describe_foreground() {
    const HWND front = GetForegroundWindow();
    if (front == nullptr) return "no window in the front";
    wchar_t title[128] = {};
    GetWindowTextW(front, title, 128);
    const auto narrow = [](const std::wstring& text) {
        std::string out;
        for (const wchar_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
        return out;
    };
    return "in the front: " + narrow(class_of(front)) + " \"" + narrow(title) + "\"";
}

std::vector<WindowInfo> windows_of(DWORD process_id) {
    std::vector<WindowInfo> found;
    std::pair<DWORD, std::vector<WindowInfo>*> query{process_id, &found};
    EnumWindows(collect, reinterpret_cast<LPARAM>(&query));
    return found;
}

HWND find_window(const wchar_t* class_name, DWORD process_id) {
    for (HWND window = FindWindowExW(nullptr, nullptr, class_name, nullptr); window != nullptr;
         window = FindWindowExW(nullptr, window, class_name, nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (process_id == 0 || owner == process_id) return window;
    }
    return nullptr;
}

HWND wait_for_window(const wchar_t* class_name, DWORD process_id, Milliseconds timeout) {
    HWND found = nullptr;
    const bool ok = wait_until([&] { return (found = find_window(class_name, process_id)) != nullptr; }, timeout);
    return ok ? found : nullptr;
}

HWND wait_for_visible_window(const wchar_t* class_name, DWORD process_id, Milliseconds timeout) {
    HWND found = nullptr;
    const bool ok = wait_until(
        [&] {
            found = find_window(class_name, process_id);
            return found != nullptr && IsWindowVisible(found);
        },
        timeout);
    return ok ? found : nullptr;
}

std::optional<RECT> window_rect(HWND window) {
    RECT rect{};
    if (!GetWindowRect(window, &rect)) return std::nullopt;
    return rect;
}

bool post_close(HWND window) {
    return PostMessageW(window, WM_CLOSE, 0, 0) != FALSE;
}

bool post_command(HWND window, WORD command_id) {
    return PostMessageW(window, WM_COMMAND, MAKEWPARAM(command_id, 0), 0) != FALSE;
}

bool send_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam, Milliseconds timeout) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(window, message, wparam, lparam, SMTO_NORMAL, static_cast<UINT>(timeout.count()),
                               &result) != 0;
}

bool send_command(HWND window, WORD command_id, Milliseconds timeout) {
    return send_message(window, WM_COMMAND, MAKEWPARAM(command_id, 0), 0, timeout);
}

}  // namespace e2e

/*
 * Finds top-level windows by class or process, waits for them, and posts or sends them messages.
 * The single-window lookups and both waits rest on FindProgramWindows, where process id 0 matches
 * every process.
 */
#include "window_query.h"

namespace e2e {

namespace {

std::wstring ClassOf(HWND window) {
    wchar_t name[256];
    const int n = GetClassNameW(window, name, 256);
    return std::wstring(name, n > 0 ? n : 0);
}

BOOL CALLBACK collect(HWND window, LPARAM context) {
    // The context is the pair that WindowsOf keeps on its stack; EnumWindows returns only after
    // the last callback, so the pointer stays valid.
    auto& query = *reinterpret_cast<std::pair<DWORD, std::vector<WindowInfo>*>*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == query.first) query.second->push_back({window, ClassOf(window), IsWindowVisible(window) != FALSE});
    // FALSE would end the enumeration early.
    return TRUE;
}

}  // namespace

std::string DescribeForeground() {
    const HWND front = GetForegroundWindow();
    if (front == nullptr) return "no window in the front";
    wchar_t title[128] = {};
    // For another process's window this reads the stored caption without sending a message, so a
    // hung program cannot block it.
    GetWindowTextW(front, title, 128);
    const auto narrow = [](const std::wstring& text) {
        std::string out;
        for (const wchar_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
        return out;
    };
    return "in the front: " + narrow(ClassOf(front)) + " \"" + narrow(title) + "\"";
}

std::vector<WindowInfo> WindowsOf(DWORD process_id) {
    std::vector<WindowInfo> found;
    std::pair<DWORD, std::vector<WindowInfo>*> query{process_id, &found};
    EnumWindows(collect, reinterpret_cast<LPARAM>(&query));
    return found;
}

std::vector<HWND> FindProgramWindows(const wchar_t* class_name, DWORD process_id) {
    std::vector<HWND> found;
    // A null parent searches the top-level windows; passing the last match back in continues
    // behind it.
    for (HWND window = FindWindowExW(nullptr, nullptr, class_name, nullptr); window != nullptr;
         window = FindWindowExW(nullptr, window, class_name, nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (process_id == 0 || owner == process_id) found.push_back(window);
    }
    return found;
}

HWND FindProgramWindow(const wchar_t* class_name, DWORD process_id) {
    const std::vector<HWND> found = FindProgramWindows(class_name, process_id);
    // The first match is the topmost in the Z order.
    return found.empty() ? nullptr : found.front();
}

std::optional<RECT> BoundingBox(const std::vector<HWND>& windows, bool shown) {
    std::optional<RECT> box;
    for (const HWND window : windows) {
        RECT r{};
        if ((shown && !IsWindowVisible(window)) || !GetWindowRect(window, &r)) continue;
        // The first rectangle starts the box, since a zero one would not be a real window. Edges
        // {0,0,10,2} and {0,8,10,10} then give {0,0,10,10}.
        if (!box) box = r;
        UnionRect(&*box, &*box, &r);
    }
    return box;
}

HWND WaitForWindow(const wchar_t* class_name, DWORD process_id, Milliseconds timeout) {
    HWND found = nullptr;
    const bool ok = WaitUntil([&] { return (found = FindProgramWindow(class_name, process_id)) != nullptr; }, timeout);
    return ok ? found : nullptr;
}

HWND WaitForVisibleWindow(const wchar_t* class_name, DWORD process_id, Milliseconds timeout) {
    HWND found = nullptr;
    const bool ok = WaitUntil(
        [&] {
            // Looks up the window anew at each poll, so one that is destroyed and made again is
            // still found. Only the first match is tested for visibility.
            found = FindProgramWindow(class_name, process_id);
            return found != nullptr && IsWindowVisible(found);
        },
        timeout);
    // After a timeout `found` may still hold a hidden window, hence the check of `ok`.
    return ok ? found : nullptr;
}

std::optional<RECT> WindowRect(HWND window) {
    RECT rect{};
    if (!GetWindowRect(window, &rect)) return std::nullopt;
    return rect;
}

bool PostClose(HWND window) {
    // True means the message was queued, not that the window has closed.
    return PostMessageW(window, WM_CLOSE, 0, 0) != FALSE;
}

bool PostCommand(HWND window, WORD command_id) {
    // A high word and lParam of 0 make it look like a menu choice.
    return PostMessageW(window, WM_COMMAND, MAKEWPARAM(command_id, 0), 0) != FALSE;
}

bool SendMessageTo(HWND window, UINT message, WPARAM wparam, LPARAM lparam, Milliseconds timeout) {
    DWORD_PTR result = 0;
    // The window procedure's own result is dropped; true says only that it answered in time.
    return SendMessageTimeoutW(window, message, wparam, lparam, SMTO_NORMAL, static_cast<UINT>(timeout.count()),
                               &result) != 0;
}

bool SendCommand(HWND window, WORD command_id, Milliseconds timeout) {
    return SendMessageTo(window, WM_COMMAND, MAKEWPARAM(command_id, 0), 0, timeout);
}

}  // namespace e2e

// Finding the program's windows and talking to them.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "wait.h"

namespace e2e {

// Window classes of the capture program.
inline constexpr wchar_t kMainClass[] = L"VistrelMain";
inline constexpr wchar_t kOverlayClass[] = L"VistrelDummy";
inline constexpr wchar_t kAreaClass[] = L"VistrelArea";
inline constexpr wchar_t kImageClass[] = L"VistrelImage";

struct WindowInfo {
    HWND handle;
    std::wstring class_name;
    bool visible;
};

// Top-level windows (hidden ones included) that belong to process `process_id`.
[[nodiscard]] std::vector<WindowInfo> windows_of(DWORD process_id);

// A top-level window of `class_name` (of `process_id` when not 0); null when there is none.
[[nodiscard]] HWND find_window(const wchar_t* class_name, DWORD process_id = 0);

// Polls until such a window exists / exists and is visible; null after `timeout`.
[[nodiscard]] HWND wait_for_window(const wchar_t* class_name, DWORD process_id = 0,
                                   Milliseconds timeout = kWaitTimeout);
[[nodiscard]] HWND wait_for_visible_window(const wchar_t* class_name, DWORD process_id = 0,
                                           Milliseconds timeout = kWaitTimeout);

// The front window by class and title, for failure messages.
[[nodiscard]] std::string describe_foreground();

// GetWindowRect; nullopt when the window is gone.
[[nodiscard]] std::optional<RECT> window_rect(HWND window);

// Messages to the program's windows. PostMessageW does not wait; the send variants wait at most
// `timeout` for the window procedure and give false when it did not answer in time.
[[nodiscard]] bool post_close(HWND window);
[[nodiscard]] bool post_command(HWND window, WORD command_id);
[[nodiscard]] bool send_command(HWND window, WORD command_id, Milliseconds timeout = kWaitTimeout);
[[nodiscard]] bool send_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                Milliseconds timeout = kWaitTimeout);

}  // namespace e2e

// Finding the program's windows and talking to them.
#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "wait.h"

namespace e2e {

// Window classes of the capture program.
inline constexpr wchar_t kMainClass[] = L"VistrelMain";
inline constexpr wchar_t kOverlayClass[] = L"VistrelDummy";
inline constexpr wchar_t kAreaClass[] = L"VistrelArea";  // the selection frame: one window per edge
inline constexpr std::size_t kFrameWindows = 4;
inline constexpr wchar_t kImageClass[] = L"VistrelImage";

struct WindowInfo {
    HWND handle;
    std::wstring class_name;
    bool visible;
};

// Top-level windows (hidden ones included) that belong to process `process_id`.
[[nodiscard]] std::vector<WindowInfo> WindowsOf(DWORD process_id);

// A top-level window of `class_name` (of `process_id` when not 0); null when there is none.
[[nodiscard]] HWND FindProgramWindow(const wchar_t* class_name, DWORD process_id = 0);

// Every top-level window of `class_name` (of `process_id` when not 0).
[[nodiscard]] std::vector<HWND> FindProgramWindows(const wchar_t* class_name, DWORD process_id = 0);

// The rectangle that `windows` cover together, the visible ones only when `shown`; nullopt when there is none.
[[nodiscard]] std::optional<RECT> BoundingBox(const std::vector<HWND>& windows, bool shown = true);

// Polls until such a window exists / exists and is visible; null after `timeout`.
[[nodiscard]] HWND WaitForWindow(const wchar_t* class_name, DWORD process_id = 0, Milliseconds timeout = kWaitTimeout);
[[nodiscard]] HWND WaitForVisibleWindow(const wchar_t* class_name, DWORD process_id = 0,
                                        Milliseconds timeout = kWaitTimeout);

// The front window by class and title, for failure messages.
[[nodiscard]] std::string DescribeForeground();

// GetWindowRect; nullopt when the window is gone.
[[nodiscard]] std::optional<RECT> WindowRect(HWND window);

// Messages to the program's windows. PostMessageW does not wait; the send variants wait at most
// `timeout` for the window procedure and give false when it did not answer in time.
[[nodiscard]] bool PostClose(HWND window);
[[nodiscard]] bool PostCommand(HWND window, WORD command_id);
[[nodiscard]] bool SendCommand(HWND window, WORD command_id, Milliseconds timeout = kWaitTimeout);
[[nodiscard]] bool SendMessageTo(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                 Milliseconds timeout = kWaitTimeout);

}  // namespace e2e

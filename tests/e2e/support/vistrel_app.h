// The capture program started in a run folder, up to the point where it waits for input.
#pragma once

#include <windows.h>

#include <optional>

#include "process.h"
#include "run_folder.h"
#include "window_query.h"

namespace e2e {

// The message the capture program registers its tray icon with: the shell sends it to the overlay window, the low
// word of lParam the mouse message. The tests post it as the shell would. It lies below WM_USER because the
// program has always used 500; no message of the system has that number.
inline constexpr UINT kTrayMessage = 500;

class VistrelApp {
public:
    // Starts run.exe() in run.path() and waits until its "VistrelMain" window exists and the program
    // waits for input (start-up done). Throws std::runtime_error when that does not happen in `timeout`.
    explicit VistrelApp(const RunFolder& run, Milliseconds timeout = kWaitTimeout);

    [[nodiscard]] Process& process() { return process_; }
    [[nodiscard]] DWORD id() const { return process_.id(); }
    [[nodiscard]] HWND main_window() const { return main_; }

    // A window of this run of the program, null when it has none of that class.
    [[nodiscard]] HWND window(const wchar_t* class_name) const { return FindProgramWindow(class_name, id()); }

    // Posts WM_CLOSE to `window` (the main window by default) and returns the exit code; nullopt when
    // the program still runs after `timeout`.
    [[nodiscard]] std::optional<DWORD> close(HWND window = nullptr, Milliseconds timeout = kWaitTimeout);

private:
    Process process_;
    HWND main_ = nullptr;
};

}  // namespace e2e

#include "vistrel_app.h"

#include <stdexcept>

namespace e2e {

VistrelApp::VistrelApp(const RunFolder& run, Milliseconds timeout) : process_(Process::start(run.exe(), run.path())) {
    // Stops early when the program ends instead of making its window.
    (void)WaitUntil([&] { return (main_ = FindProgramWindow(kMainClass, id())) != nullptr || !process_.running(); },
                    timeout);
    if (main_ == nullptr) {
        if (const auto code = process_.wait_exit(0ms)) {
            throw std::runtime_error("Vistrel.exe ended during start-up with exit code " + std::to_string(*code));
        }
        throw std::runtime_error("Vistrel.exe made no VistrelMain window in time");
    }
    if (!process_.wait_input_idle(timeout)) throw std::runtime_error("Vistrel.exe did not reach its message loop");
    // Under Wine the idle wait can end at an early message check during start-up. The frame's windows
    // come last among the windows, just before the hotkey is registered; a message the main window
    // answers once the last of them exists has passed the rest of start-up. (Creating a window may
    // itself answer messages sent meanwhile: on a Japanese system Wine talks to the input method.)
    if (!WaitUntil([&] { return FindProgramWindows(kAreaClass, id()).size() >= kFrameWindows; }, timeout))
        throw std::runtime_error("Vistrel.exe made no frame windows");
    DWORD_PTR ignored = 0;
    if (!SendMessageTimeoutW(main_, WM_NULL, 0, 0, SMTO_BLOCK, static_cast<UINT>(timeout.count()), &ignored)) {
        throw std::runtime_error("Vistrel.exe does not answer messages");
    }
}

std::optional<DWORD> VistrelApp::close(HWND window, Milliseconds timeout) {
    if (!PostClose(window != nullptr ? window : main_)) return std::nullopt;
    return process_.wait_exit(timeout);
}

}  // namespace e2e

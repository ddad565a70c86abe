#include "vistrel_app.h"

#include <stdexcept>

namespace e2e {

VistrelApp::VistrelApp(const RunFolder& run, Milliseconds timeout) : process_(Process::start(run.exe(), run.path())) {
    main_ = wait_for_window(kMainClass, id(), timeout);
    if (main_ == nullptr) {
        if (const auto code = process_.wait_exit(0ms)) {
            throw std::runtime_error("Vistrel.exe ended during start-up with exit code " + std::to_string(*code));
        }
        throw std::runtime_error("Vistrel.exe made no VistrelMain window in time");
    }
    if (!process_.wait_input_idle(timeout)) throw std::runtime_error("Vistrel.exe did not reach its message loop");
}

std::optional<DWORD> VistrelApp::close(HWND window, Milliseconds timeout) {
    if (!post_close(window != nullptr ? window : main_)) return std::nullopt;
    return process_.wait_exit(timeout);
}

}  // namespace e2e

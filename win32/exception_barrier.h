// Where an exception stops on its way back into the system: every window and dialog procedure and every callback
// of a thread or a wait passes through Barrier. Unwinding through DispatchMessageW, DialogBoxParamW or the thread
// pool is undefined, so what escapes a handler is reported and the callback answers its fallback instead.
#pragma once

#include <functional>

namespace vistrel::win32 {

// What the program does with an exception a barrier stopped (the capture program writes its trace error line).
// Set once at start, before the first window; without one, nothing is reported.
void SetFailureReport(std::function<void()> report);
// Runs the report; an exception inside it is swallowed.
void ReportFailure() noexcept;

template <class Result, class Body>
Result Barrier(Result fallback, Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        ReportFailure();
        return fallback;
    }
}

}  // namespace vistrel::win32

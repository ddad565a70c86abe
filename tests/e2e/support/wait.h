// Polling with a deadline: returns as soon as the condition holds, so long timeouts cost nothing
// when the program is quick and keep tests steady on a loaded machine.
#pragma once

#include <windows.h>

#include <chrono>

namespace e2e {

using namespace std::chrono_literals;
using Milliseconds = std::chrono::milliseconds;

// Generous default for waits on the program under test.
inline constexpr Milliseconds kWaitTimeout = 20s;

// Calls `done` every `poll` until it returns true (-> true) or `timeout` has passed (-> false).
// The condition is checked once more at the deadline.
template <class Condition>
[[nodiscard]] bool WaitUntil(Condition&& done, Milliseconds timeout = kWaitTimeout, Milliseconds poll = 20ms) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        Sleep(static_cast<DWORD>(poll.count()));
    }
}

}  // namespace e2e

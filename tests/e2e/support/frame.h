// Rectangles of the screen and of the selection frame, as the tests compare and report them.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "wait.h"

namespace e2e {

// The virtual screen: all monitors, in screen coordinates.
[[nodiscard]] RECT VirtualScreen();

[[nodiscard]] bool SameRect(const RECT& a, const RECT& b);

// "(left,top)-(right,bottom)", or "no window" for nullopt.
[[nodiscard]] std::string Describe(const std::optional<RECT>& r);

// The selection frame of the capture program `process`: the bounding box of its frame windows (the edges along the
// selection), of the visible ones only when `shown`; nullopt when there is none.
[[nodiscard]] std::optional<RECT> FrameRect(DWORD process, bool shown = true);
[[nodiscard]] inline bool FrameShows(DWORD process) {
    return FrameRect(process).has_value();
}

// Waits until the frame of `process` shows with the rectangle `expected`; the failure names the last one seen.
[[nodiscard]] ::testing::AssertionResult WaitForFrame(DWORD process, RECT expected,
                                                      Milliseconds timeout = kWaitTimeout);

}  // namespace e2e

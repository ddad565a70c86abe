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

// Waits until the frame window `area` is visible with the rectangle `expected`; the failure names the last one seen.
[[nodiscard]] ::testing::AssertionResult WaitForFrame(HWND area, RECT expected, Milliseconds timeout = kWaitTimeout);

}  // namespace e2e

/*
 * Measures the screen and the selection frame as rectangles, and polls until the frame has an
 * expected place and size.
 */
#include "frame.h"

#include <cstdio>

#include "window_query.h"

namespace e2e {

RECT VirtualScreen() {
    const int x = GetSystemMetrics(SM_XVIRTUALSCREEN), y = GetSystemMetrics(SM_YVIRTUALSCREEN);
    // The origin is negative when a monitor lies left of or above the primary one: x = -1920 with
    // a width of 3840 gives right = 1920.
    return {x, y, x + GetSystemMetrics(SM_CXVIRTUALSCREEN), y + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Describe(const std::optional<RECT>& r) {
    if (!r) return "no window";
    char text[64];
    std::snprintf(text, sizeof text, "(%ld,%ld)-(%ld,%ld)", r->left, r->top, r->right, r->bottom);
    return text;
}

std::optional<RECT> FrameRect(DWORD process, bool shown) {
    return BoundingBox(FindProgramWindows(kAreaClass, process), shown);
}

::testing::AssertionResult WaitForFrame(DWORD process, RECT expected, Milliseconds timeout) {
    // Lives outside the lambda so that the result of the last poll is still there for the failure
    // message.
    std::optional<RECT> seen;
    if (WaitUntil(
            [&] {
                seen = FrameRect(process);
                return seen && SameRect(*seen, expected);
            },
            timeout))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "frame is " << Describe(seen) << ", expected " << Describe(expected);
}

}  // namespace e2e

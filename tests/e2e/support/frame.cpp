#include "frame.h"

#include <cstdio>

#include "window_query.h"

namespace e2e {

RECT VirtualScreen() {
    const int x = GetSystemMetrics(SM_XVIRTUALSCREEN), y = GetSystemMetrics(SM_YVIRTUALSCREEN);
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

::testing::AssertionResult WaitForFrame(HWND area, RECT expected, Milliseconds timeout) {
    std::optional<RECT> seen;
    if (WaitUntil(
            [&] {
                seen = WindowRect(area);
                return IsWindowVisible(area) && seen && SameRect(*seen, expected);
            },
            timeout))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "frame is " << Describe(seen) << ", expected " << Describe(expected);
}

}  // namespace e2e

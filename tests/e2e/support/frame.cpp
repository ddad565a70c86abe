#include "frame.h"

#include <cstdio>

#include "window_query.h"

namespace e2e {

RECT virtual_screen() {
    const int x = GetSystemMetrics(SM_XVIRTUALSCREEN), y = GetSystemMetrics(SM_YVIRTUALSCREEN);
    return {x, y, x + GetSystemMetrics(SM_CXVIRTUALSCREEN), y + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

bool same_rect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string describe(const std::optional<RECT>& r) {
    if (!r) return "no window";
    char text[64];
    std::snprintf(text, sizeof text, "(%ld,%ld)-(%ld,%ld)", r->left, r->top, r->right, r->bottom);
    return text;
}

::testing::AssertionResult frame_becomes(HWND area, RECT expected, Milliseconds timeout) {
    std::optional<RECT> seen;
    if (wait_until(
            [&] {
                seen = window_rect(area);
                return IsWindowVisible(area) && seen && same_rect(*seen, expected);
            },
            timeout))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "frame is " << describe(seen) << ", expected " << describe(expected);
}

}  // namespace e2e

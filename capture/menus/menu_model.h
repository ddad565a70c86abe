// What the run-time context menus show and do, without windows or menus; their fixed texts are resources.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "settings/comma_list.h"

namespace vistrel {

// "%-4s x %-4s", then " : " and the caption when it is not empty.
[[nodiscard]] std::wstring SizeItemText(const std::wstring& width, const std::wstring& height,
                                        const std::wstring& caption);
// "%-3s%%", then " : " and the caption when it is not empty.
[[nodiscard]] std::wstring ScaleItemText(const std::wstring& percent, const std::wstring& caption);

[[nodiscard]] int GreatestCommonDivisor(int a, int b);

// The next listed entry from `current` in `direction` (+1 or -1), wrapping
// around; -1 when no entry is listed. current may be -1 (nothing chosen yet).
[[nodiscard]] int NextListed(const std::vector<bool>& listed, int current, int direction);

// Whether a top-level window goes into the window menu.
struct WindowFacts {
    std::wstring title;
    bool hasParent = false;
    bool isOverlay = false;
    bool emptyRect = false;  // left == right or top == bottom
    bool visible = false;
};
[[nodiscard]] bool ListWindow(const WindowFacts& w);

}  // namespace vistrel

// The picture that PatternWindow.exe shows: eight vertical colour bars over the top half and a checkerboard of
// two colours over the bottom half, ten colours in all. Variant 1 has the bars in reverse order and the two
// checkerboard colours swapped, so that every pixel of the bars and the board changes.
#pragma once

#include <windows.h>

#include "rgb.h"

namespace e2e {

inline constexpr wchar_t kPatternWindowClass[] = L"VistrelTestPattern";
inline constexpr wchar_t kPatternWindowExe[] = L"PatternWindow.exe";
// Sent to the pattern window: wParam = the variant to show (0 or 1). Answered with 1 once the window has
// painted it.
inline constexpr UINT kSetPatternVariant = WM_APP + 1;
inline constexpr int kPatternCellSize = 8;

// Pixel (x, y) of a pattern of `width` x `height`, coordinates relative to its top-left corner.
[[nodiscard]] Rgb PatternPixel(int variant, int x, int y, int width, int height);

}  // namespace e2e

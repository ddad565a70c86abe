// One pixel's colour.
#pragma once

#include <windows.h>

#include <cstdint>

namespace e2e {

// One pixel as 0x00RRGGBB (the byte order of a 32-bit top-down DIB read as one number).
using Rgb = std::uint32_t;

[[nodiscard]] constexpr int Red(Rgb c) {
    return static_cast<int>((c >> 16) & 0xFF);
}
[[nodiscard]] constexpr int Green(Rgb c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
[[nodiscard]] constexpr int Blue(Rgb c) {
    return static_cast<int>(c & 0xFF);
}
[[nodiscard]] constexpr Rgb RgbOf(int r, int g, int b) {
    return (static_cast<Rgb>(r & 0xFF) << 16) | (static_cast<Rgb>(g & 0xFF) << 8) | static_cast<Rgb>(b & 0xFF);
}
// The same colour given as a COLORREF (0x00BBGGRR, as RGB() and the settings write it).
[[nodiscard]] constexpr Rgb FromColorref(COLORREF c) {
    return RgbOf(GetRValue(c), GetGValue(c), GetBValue(c));
}

}  // namespace e2e

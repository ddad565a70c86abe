/*
 * Computes the colour of a pattern pixel from its position alone, so the expected picture needs no
 * screen.
 */
#include "pattern.h"

namespace e2e {

namespace {

constexpr Rgb kBars[8] = {RgbOf(0, 0, 0),   RgbOf(255, 255, 255), RgbOf(255, 0, 0),   RgbOf(0, 255, 0),
                          RgbOf(0, 0, 255), RgbOf(255, 255, 0),   RgbOf(0, 255, 255), RgbOf(255, 0, 255)};
constexpr Rgb kBoard[2] = {RgbOf(0x20, 0x40, 0x60), RgbOf(0xE0, 0xC0, 0xA0)};

}  // namespace

Rgb PatternPixel(int variant, int x, int y, int width, int height) {
    if (y < height / 2) {
        // With width 80, x = 79 gives bar 7; x must stay below `width`.
        const int bar = x * 8 / width;
        return kBars[variant == 0 ? bar : 7 - bar];
    }
    const int cell = (x / kPatternCellSize + y / kPatternCellSize + variant) % 2;
    return kBoard[cell];
}

}  // namespace e2e

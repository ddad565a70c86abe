// Pixels of a picture or of a piece of the screen, and reading the screen.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "rgb.h"

namespace e2e {

// Largest difference of one channel.
[[nodiscard]] int ChannelDistance(Rgb a, Rgb b);

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<Rgb> rows;  // top row first, `width` pixels per row

    [[nodiscard]] Rgb at(int x, int y) const { return rows[static_cast<std::size_t>(y) * width + x]; }
};

// For failure messages: the size.
void PrintTo(const Pixels& pixels, std::ostream* out);

// The pixels of `area` (coordinates within `pixels`, inside its bounds).
[[nodiscard]] Pixels Crop(const Pixels& pixels, RECT area);

// Same size and every pixel equal; otherwise the failure names the size or the first differing pixel and how
// many differ.
[[nodiscard]] ::testing::AssertionResult SamePixels(const Pixels& actual, const Pixels& expected);

// Peak signal-to-noise ratio in dB over the three channels of two pictures of one size; infinity when equal.
[[nodiscard]] double Psnr(const Pixels& a, const Pixels& b);

// `pixels` with `cursor` drawn as the system draws it, its hot spot at `at` (coordinates within `pixels`);
// nullopt on failure.
[[nodiscard]] std::optional<Pixels> WithCursor(const Pixels& pixels, HCURSOR cursor, POINT at);

// The screen's pixels inside `area` (screen coordinates), read from the desktop DC; nullopt on failure.
[[nodiscard]] std::optional<Pixels> CaptureScreen(RECT area);

}  // namespace e2e

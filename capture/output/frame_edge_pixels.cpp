/*
 * Compares a line of screen pixels with the frame's colour, then judges by the resulting flags
 * whether an edge shows or has gone.
 */
#include "capture/output/frame_edge_pixels.h"

#include <algorithm>
#include <cstdlib>

namespace vistrel {

namespace {

constexpr int kColorTolerance = 4;

bool CloseTo(std::uint32_t a, std::uint32_t b) {
    // Looks at the low byte alone, so callers shift the wanted channel down: 0x80 matches 0x84 but
    // not 0x85.
    return std::abs(static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF)) <= kColorTolerance;
}

}  // namespace

std::vector<bool> FramedPixels(std::span<const ScreenPixel> line, std::uint32_t color) {
    std::vector<bool> framed(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        const ScreenPixel p = line[i];
        // The pixel's blue is its low byte, the colour reference's red is.
        framed[i] = CloseTo(p, color >> 16) && CloseTo(p >> 8, color >> 8) && CloseTo(p >> 16, color);
    }
    return framed;
}

bool EdgeShows(const std::vector<bool>& framed) {
    // Exactly half is not enough: 5 of 10 fails, 6 passes. An empty line never shows.
    return static_cast<std::size_t>(std::count(framed.begin(), framed.end(), true)) * 2 > framed.size();
}

bool EdgeGone(const std::vector<bool>& whenShown, const std::vector<bool>& now) {
    // An empty `now`, from a failed read, compares nothing and so does not count as gone.
    const std::size_t n = std::min(whenShown.size(), now.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (whenShown[i] && !now[i]) return true;
    }
    return false;
}

}  // namespace vistrel

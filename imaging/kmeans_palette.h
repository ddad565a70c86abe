#pragma once
// Palette refinement by k-means.
#include <cstdint>
#include <span>
#include <vector>

#include "imaging/color_table.h"
#include "imaging/image.h"

namespace vistrel::imaging {

struct RefinedPalette {
    std::vector<PaletteColor> palette;
    std::vector<std::uint8_t> entries;  // per colour of the table, its nearest palette entry
};

// Lloyd's rounds from the `start` palette: each entry moves to the mean of the pixels nearest to it, which lowers the
// summed squared error of the image in every round, until nothing moves or after `rounds` rounds. Entries that no
// pixel is nearest to, and the entries the start palette lacks up to 256 (or the table's size), are given the
// colours with the largest error; those left over when every colour has an exact entry are dropped (so a start
// palette of more entries than colours ends with at most one entry a colour after a round). Integer arithmetic only:
// the same result on every platform.
[[nodiscard]] RefinedPalette RefinePalette(std::span<const ColorTable::Color> colors, std::vector<PaletteColor> start,
                                           int rounds);

}  // namespace vistrel::imaging

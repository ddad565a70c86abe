#pragma once
// The distinct colours of an image with their pixel counts.
#include <cstdint>
#include <vector>

#include "imaging/image.h"

namespace imaging {

// Every colour of an image and how many pixels have it. An image of more than `maxColors` colours is counted in
// cells of 2 x 2 x 2 colours (or larger, until the cells fit), each represented by the mean of its pixels.
class ColorTable {
public:
    struct Color {
        std::uint64_t weight = 0;                    // pixels
        std::uint64_t blue = 0, green = 0, red = 0;  // sums over those pixels
        [[nodiscard]] PaletteColor mean() const;
    };

    ColorTable(const Image& image, std::size_t maxColors);

    [[nodiscard]] const std::vector<Color>& colors() const { return colors_; }
    // True when every entry is one exact colour.
    [[nodiscard]] bool exact() const { return shift_ == 0; }
    // The entry counting a B, G, R pixel of the image.
    [[nodiscard]] std::size_t entryOf(const std::uint8_t* bgr) const;

private:
    bool count(const Image& image, std::size_t maxColors);
    [[nodiscard]] std::uint32_t cellOf(const std::uint8_t* bgr) const;
    [[nodiscard]] std::size_t slotOf(std::uint32_t cell) const;

    int shift_ = 0;                         // low bits of each channel left out of the cell
    std::vector<std::uint32_t> slotCells_;  // cell + 1; 0 marks a free slot
    std::vector<std::uint32_t> slotEntries_;
    std::vector<Color> colors_;
};

}  // namespace imaging

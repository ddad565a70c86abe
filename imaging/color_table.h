#pragma once
// The distinct colours of an image with their pixel counts.
#include <cstdint>
#include <utility>
#include <vector>

#include "imaging/image.h"

namespace vistrel::imaging {

// Every colour of an image and how many pixels have it. An image of more than `maxColors` colours is counted in
// cells of 2 x 2 x 2 colours (or larger, until the cells fit), each represented by the mean of its pixels.
class ColorTable {
public:
    struct Color {
        std::uint32_t cell = 0;                      // B, G, R of the cell, shifted right by the precision
        std::uint32_t weight = 0;                    // pixels; an image has fewer than 2^31
        std::uint64_t blue = 0, green = 0, red = 0;  // sums over those pixels
        [[nodiscard]] PaletteColor Mean() const;
    };

    ColorTable(const Image& image, std::size_t maxColors);

    [[nodiscard]] const std::vector<Color>& colors() const { return colors_; }
    // True when every entry is one exact colour.
    [[nodiscard]] bool Exact() const { return shift_ == 0; }
    // The entry counting a B, G, R pixel of the image.
    [[nodiscard]] std::size_t EntryOf(const std::uint8_t* bgr) const;
    // The least and the greatest colour an entry's cell holds.
    [[nodiscard]] std::pair<PaletteColor, PaletteColor> Bounds(std::size_t entry) const;

private:
    void Count(const Image& image, std::size_t maxColors);
    // Fills the table with the colours of a table one bit of precision finer, merged into this table's cells.
    void MergeFrom(const std::vector<Color>& finer);
    // The entry of the cell, a new one if it has none yet.
    std::size_t EntryFor(std::uint32_t cell);
    void Rehash(std::size_t slots);
    [[nodiscard]] std::uint32_t CellOf(const std::uint8_t* bgr) const;
    // The slot of the cell's entry, or the free slot where it belongs.
    [[nodiscard]] std::size_t SlotOf(std::uint32_t cell) const;

    int shift_ = 0;                     // low bits of each channel left out of the cell
    std::vector<std::uint32_t> slots_;  // entry + 1; 0 marks a free slot. At most half full.
    std::vector<Color> colors_;
};

}  // namespace vistrel::imaging

#include "imaging/color_table.h"

#include <bit>

#include "imaging/pixel_rows.h"

namespace imaging {

PaletteColor ColorTable::Color::mean() const {
    const auto of = [&](std::uint64_t sum) { return static_cast<std::uint8_t>((sum + weight / 2) / weight); };
    return {of(blue), of(green), of(red), 0};
}

ColorTable::ColorTable(const Image& image, std::size_t maxColors) {
    while (!count(image, maxColors)) ++shift_;
}

std::uint32_t ColorTable::cellOf(const std::uint8_t* bgr) const {
    return static_cast<std::uint32_t>(bgr[0] >> shift_) | static_cast<std::uint32_t>(bgr[1] >> shift_) << 8 |
           static_cast<std::uint32_t>(bgr[2] >> shift_) << 16;
}

std::size_t ColorTable::slotOf(std::uint32_t cell) const {
    const std::size_t mask = slotCells_.size() - 1;
    std::size_t slot = (cell * 2654435761u) >> (32 - std::countr_zero(slotCells_.size()));
    while (slotCells_[slot] != 0 && slotCells_[slot] != cell + 1) slot = (slot + 1) & mask;
    return slot;
}

std::size_t ColorTable::entryOf(const std::uint8_t* bgr) const {
    return slotEntries_[slotOf(cellOf(bgr))];
}

// False when the image has more than `maxColors` cells at the current precision.
bool ColorTable::count(const Image& image, std::size_t maxColors) {
    const std::size_t slots = std::bit_ceil(2 * maxColors + 2);
    slotCells_.assign(slots, 0);
    slotEntries_.assign(slots, 0);
    colors_.clear();
    BgrRows rows(image);
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t* in = rows.row(y);
        const std::uint8_t* end = in + 3 * static_cast<std::size_t>(image.width());
        while (in < end) {
            // Screenshots are runs of one colour: count a run once.
            const std::uint8_t* start = in;
            do in += 3;
            while (in < end && in[0] == start[0] && in[1] == start[1] && in[2] == start[2]);
            const std::uint64_t n = static_cast<std::uint64_t>(in - start) / 3;
            const std::uint32_t cell = cellOf(start);
            const std::size_t slot = slotOf(cell);
            if (slotCells_[slot] == 0) {
                if (colors_.size() == maxColors) return false;
                slotCells_[slot] = cell + 1;
                slotEntries_[slot] = static_cast<std::uint32_t>(colors_.size());
                colors_.emplace_back();
            }
            Color& c = colors_[slotEntries_[slot]];
            c.weight += n;
            c.blue += n * start[0];
            c.green += n * start[1];
            c.red += n * start[2];
        }
    }
    return true;
}

}  // namespace imaging

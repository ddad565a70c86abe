#include "imaging/color_table.h"

#include <algorithm>
#include <bit>

#include "imaging/pixel_rows.h"

namespace imaging {

namespace {

// Most screenshots have a few thousand colours; the table starts small and doubles, so that they touch little memory.
constexpr std::size_t kFirstSlots = 4096;

std::size_t hashSlot(std::uint32_t cell, std::size_t slots) {
    return (cell * 2654435761u) >> (32 - std::countr_zero(slots));
}

}  // namespace

PaletteColor ColorTable::Color::mean() const {
    const auto of = [&](std::uint64_t sum) { return static_cast<std::uint8_t>((sum + weight / 2) / weight); };
    return {of(blue), of(green), of(red), 0};
}

ColorTable::ColorTable(const Image& image, std::size_t maxColors) {
    count(image, std::max<std::size_t>(maxColors, 1));
}

std::uint32_t ColorTable::cellOf(const std::uint8_t* bgr) const {
    return static_cast<std::uint32_t>(bgr[0] >> shift_) | static_cast<std::uint32_t>(bgr[1] >> shift_) << 8 |
           static_cast<std::uint32_t>(bgr[2] >> shift_) << 16;
}

std::size_t ColorTable::slotOf(std::uint32_t cell) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = hashSlot(cell, slots_.size());
    while (slots_[slot] != 0 && colors_[slots_[slot] - 1].cell != cell) slot = (slot + 1) & mask;
    return slot;
}

std::size_t ColorTable::entryOf(const std::uint8_t* bgr) const {
    return slots_[slotOf(cellOf(bgr))] - 1;
}

void ColorTable::rehash(std::size_t slots) {
    slots_.assign(slots, 0);
    const std::size_t mask = slots - 1;
    for (std::size_t i = 0; i < colors_.size(); ++i) {
        std::size_t slot = hashSlot(colors_[i].cell, slots);
        while (slots_[slot] != 0) slot = (slot + 1) & mask;
        slots_[slot] = static_cast<std::uint32_t>(i + 1);
    }
}

std::size_t ColorTable::entryFor(std::uint32_t cell) {
    const std::size_t slot = slotOf(cell);
    if (slots_[slot] != 0) return slots_[slot] - 1;
    const std::size_t entry = colors_.size();
    colors_.push_back({cell, 0, 0, 0, 0});
    slots_[slot] = static_cast<std::uint32_t>(entry + 1);
    if (2 * colors_.size() > slots_.size()) rehash(2 * slots_.size());
    return entry;
}

std::size_t ColorTable::cellsAt(int steps) const {
    const int bits = 8 - shift_ - steps;  // of each channel of a cell
    std::vector<std::uint64_t> seen(((std::size_t{1} << 3 * bits) + 63) / 64);
    std::size_t cells = 0;
    for (const Color& c : colors_) {
        const std::uint32_t b = (c.cell & 0xffu) >> steps, g = (c.cell >> 8 & 0xffu) >> steps, r = c.cell >> 16 >> steps;
        const std::size_t index = (std::size_t{r} << bits | g) << bits | b;
        std::uint64_t& word = seen[index / 64];
        const std::uint64_t bit = std::uint64_t{1} << index % 64;
        cells += (word & bit) == 0;
        word |= bit;
    }
    return cells;
}

// Sums add up exactly and the entries keep the order in which their cells first occur, so the result is the table
// a count at the coarser precision would have made.
void ColorTable::mergeFrom(const std::vector<Color>& finer, int steps, std::size_t capacity,
                           std::vector<std::uint32_t>* entries) {
    const std::uint32_t channelMask = (0xffu >> steps) * 0x010101u;
    colors_.clear();
    colors_.reserve(capacity);
    slots_.assign(std::max(kFirstSlots, std::bit_ceil(2 * capacity)), 0);
    if (entries) entries->resize(finer.size());
    for (std::size_t i = 0; i < finer.size(); ++i) {
        const Color& c = finer[i];
        const std::size_t entry = entryFor(c.cell >> steps & channelMask);
        if (entries) (*entries)[i] = static_cast<std::uint32_t>(entry);
        Color& merged = colors_[entry];
        merged.weight += c.weight;
        merged.blue += c.blue;
        merged.green += c.green;
        merged.red += c.red;
    }
}

ColorTable ColorTable::merged(std::size_t maxColors, std::vector<std::uint32_t>& entries) const {
    int steps = 0;
    std::size_t cells = colors_.size();
    while (cells > std::max<std::size_t>(maxColors, 1)) cells = cellsAt(++steps);
    ColorTable result;
    result.shift_ = shift_ + steps;
    result.mergeFrom(colors_, steps, cells, &entries);
    return result;
}

void ColorTable::count(const Image& image, std::size_t maxColors) {
    // Reserved, not touched: the table never moves, and only the memory it fills is used.
    const std::size_t capacity = std::min(static_cast<std::size_t>(image.width()) * image.height(), maxColors + 1);
    colors_.reserve(capacity);
    slots_.assign(kFirstSlots, 0);
    BgrRows rows(image);
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t* in = rows.row(y);
        const std::uint8_t* end = in + 3 * static_cast<std::size_t>(image.width());
        while (in < end) {
            // Screenshots are runs of one colour: count a run once.
            const std::uint8_t* start = in;
            do in += 3;
            while (in < end && in[0] == start[0] && in[1] == start[1] && in[2] == start[2]);
            const std::uint32_t n = static_cast<std::uint32_t>(in - start) / 3;
            std::size_t entry = entryFor(cellOf(start));
            while (colors_.size() > maxColors) {
                // Entries hold exact sums, so they merge into larger cells without counting again.
                const std::vector<Color> finer = std::move(colors_);
                ++shift_;
                mergeFrom(finer, 1, capacity, nullptr);
                entry = entryFor(cellOf(start));
            }
            Color& c = colors_[entry];
            c.weight += n;
            c.blue += std::uint64_t{n} * start[0];
            c.green += std::uint64_t{n} * start[1];
            c.red += std::uint64_t{n} * start[2];
        }
    }
}

}  // namespace imaging

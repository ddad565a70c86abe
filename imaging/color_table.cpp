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
    while (slots_[slot].cell != 0 && slots_[slot].cell != cell + 1) slot = (slot + 1) & mask;
    return slot;
}

std::size_t ColorTable::entryOf(const std::uint8_t* bgr) const {
    return slots_[slotOf(cellOf(bgr))].entry;
}

void ColorTable::rehash(std::size_t slots) {
    slots_.assign(slots, Slot{});
    const std::size_t mask = slots - 1;
    for (std::size_t i = 0; i < colors_.size(); ++i) {
        std::size_t slot = hashSlot(colors_[i].cell, slots);
        while (slots_[slot].cell != 0) slot = (slot + 1) & mask;
        slots_[slot] = {colors_[i].cell + 1, static_cast<std::uint32_t>(i)};
    }
}

std::size_t ColorTable::entryFor(std::uint32_t cell) {
    Slot& slot = slots_[slotOf(cell)];
    if (slot.cell != 0) return slot.entry;
    const std::size_t entry = colors_.size();
    slot = {cell + 1, static_cast<std::uint32_t>(entry)};
    colors_.push_back({cell, 0, 0, 0, 0});
    if (2 * colors_.size() > slots_.size()) rehash(2 * slots_.size());
    return entry;
}

// Sums add up exactly and the entries keep the order in which their cells first occur, so the result is the table
// a count at the coarser precision would have made.
void ColorTable::mergeFrom(const std::vector<Color>& finer, int steps, std::vector<std::uint32_t>* entries) {
    const std::uint32_t channelMask = (0xffu >> steps) * 0x010101u;
    colors_.clear();
    slots_.assign(kFirstSlots, Slot{});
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
    ColorTable cells;
    for (int steps = 0;; ++steps) {
        cells.shift_ = shift_ + steps;
        cells.mergeFrom(colors_, steps, &entries);
        if (cells.colors_.size() <= std::max<std::size_t>(maxColors, 1)) return cells;
    }
}

void ColorTable::count(const Image& image, std::size_t maxColors) {
    slots_.assign(kFirstSlots, Slot{});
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
            const std::uint32_t n = static_cast<std::uint32_t>(in - start) / 3;
            std::size_t entry = entryFor(cellOf(start));
            while (colors_.size() > maxColors) {
                // Entries hold exact sums, so they merge into larger cells without counting again.
                const std::vector<Color> finer = std::move(colors_);
                ++shift_;
                mergeFrom(finer, 1, nullptr);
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

#include "imaging/color_table.h"

#include <algorithm>
#include <bit>

#include "imaging/pixel_rows.h"

namespace vistrel::imaging {

namespace {

// Most screenshots have a few thousand colours; the table starts small and doubles, so that they touch little memory.
constexpr std::size_t kFirstSlots = 4096;

std::size_t HashSlot(std::uint32_t cell, std::size_t slots) {
    return (cell * 2654435761u) >> (32 - std::countr_zero(slots));
}

}  // namespace

PaletteColor ColorTable::Color::Mean() const {
    const auto of = [&](std::uint64_t sum) { return static_cast<std::uint8_t>((sum + weight / 2) / weight); };
    return {of(blue), of(green), of(red), 0};
}

ColorTable::ColorTable(const Image& image, std::size_t maxColors) {
    Count(image, std::max<std::size_t>(maxColors, 1));
}

std::uint32_t ColorTable::CellOf(const std::uint8_t* bgr) const {
    return static_cast<std::uint32_t>(bgr[0] >> shift_) | static_cast<std::uint32_t>(bgr[1] >> shift_) << 8 |
           static_cast<std::uint32_t>(bgr[2] >> shift_) << 16;
}

std::size_t ColorTable::SlotOf(std::uint32_t cell) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = HashSlot(cell, slots_.size());
    while (slots_[slot] != 0 && colors_[slots_[slot] - 1].cell != cell) slot = (slot + 1) & mask;
    return slot;
}

std::size_t ColorTable::EntryOf(const std::uint8_t* bgr) const {
    return slots_[SlotOf(CellOf(bgr))] - 1;
}

void ColorTable::Rehash(std::size_t slots) {
    slots_.assign(slots, 0);
    const std::size_t mask = slots - 1;
    for (std::size_t i = 0; i < colors_.size(); ++i) {
        std::size_t slot = HashSlot(colors_[i].cell, slots);
        while (slots_[slot] != 0) slot = (slot + 1) & mask;
        slots_[slot] = static_cast<std::uint32_t>(i + 1);
    }
}

std::size_t ColorTable::EntryFor(std::uint32_t cell) {
    const std::size_t slot = SlotOf(cell);
    if (slots_[slot] != 0) return slots_[slot] - 1;
    const std::size_t entry = colors_.size();
    colors_.push_back({cell, 0, 0, 0, 0});
    slots_[slot] = static_cast<std::uint32_t>(entry + 1);
    if (2 * colors_.size() > slots_.size()) Rehash(2 * slots_.size());
    return entry;
}

// Sums add up exactly and the entries keep the order in which their cells first occur, so the result is the table
// a count at the coarser precision would have made.
void ColorTable::MergeFrom(const std::vector<Color>& finer) {
    colors_.clear();
    colors_.reserve(finer.size());
    slots_.assign(slots_.size(), 0);
    for (const Color& c : finer) {
        Color& merged = colors_[EntryFor(c.cell >> 1 & 0x7f7f7fu)];
        merged.weight += c.weight;
        merged.blue += c.blue;
        merged.green += c.green;
        merged.red += c.red;
    }
}

std::pair<PaletteColor, PaletteColor> ColorTable::Bounds(std::size_t entry) const {
    const std::uint32_t cell = colors_[entry].cell;
    const auto low = [&](int channel) { return static_cast<std::uint8_t>((cell >> 8 * channel & 0xffu) << shift_); };
    const auto high = [&](int channel) { return static_cast<std::uint8_t>(low(channel) + (1 << shift_) - 1); };
    return {{low(0), low(1), low(2), 0}, {high(0), high(1), high(2), 0}};
}

void ColorTable::Count(const Image& image, std::size_t maxColors) {
    // Reserved, not touched: the table never moves, and only the memory it fills is used.
    const std::size_t capacity = std::min(static_cast<std::size_t>(image.width()) * image.height(), maxColors + 1);
    colors_.reserve(capacity);
    slots_.assign(kFirstSlots, 0);
    ForEachRun(image, [&](const std::uint8_t* bgr, std::uint32_t pixels) {
        std::size_t entry = EntryFor(CellOf(bgr));
        while (colors_.size() > maxColors) {
            // Entries hold exact sums, so they merge into larger cells without counting again.
            const std::vector<Color> finer = std::move(colors_);
            ++shift_;
            MergeFrom(finer);
            entry = EntryFor(CellOf(bgr));
        }
        Color& c = colors_[entry];
        c.weight += pixels;
        c.blue += std::uint64_t{pixels} * bgr[0];
        c.green += std::uint64_t{pixels} * bgr[1];
        c.red += std::uint64_t{pixels} * bgr[2];
    });
}

}  // namespace vistrel::imaging

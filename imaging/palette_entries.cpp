/*
 * Looks colours up in a palette by linear scan, comparing red, green and blue alone; EntryFor
 * tries ExactEntry first, so a colour already present is not appended again, and new entries go at
 * the end, which keeps earlier indices valid.
 */
#include "imaging/palette_entries.h"

namespace vistrel::imaging {

namespace {

bool SameColor(PaletteColor a, PaletteColor b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

}  // namespace

std::optional<int> ExactEntry(std::span<const PaletteColor> palette, PaletteColor color) {
    for (std::size_t i = 0; i < palette.size(); ++i) {
        if (SameColor(palette[i], color)) return static_cast<int>(i);
    }
    return std::nullopt;
}

int EntryFor(std::vector<PaletteColor>& palette, PaletteColor color, std::size_t capacity) {
    if (const auto exact = ExactEntry(palette, color)) return *exact;
    if (palette.size() < capacity) {
        palette.push_back(color);
        return static_cast<int>(palette.size() - 1);
    }
    int best = 0;
    // Above the largest squared distance of 8-bit channels, 3 * 255 * 255 = 195075, so the first
    // entry replaces it; of equal distances the lowest index stays.
    int bestDistance = 1 << 30;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const int dr = palette[i].red - color.red, dg = palette[i].green - color.green,
                  db = palette[i].blue - color.blue;
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

}  // namespace vistrel::imaging

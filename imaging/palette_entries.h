#pragma once
// Finding the palette entries that GIF and PNG options name by colour.
#include <optional>
#include <span>
#include <vector>

#include "imaging/image.h"

namespace vistrel::imaging {

// The first entry of exactly this colour.
[[nodiscard]] std::optional<int> ExactEntry(std::span<const PaletteColor> palette, PaletteColor color);

// The entry of this colour: an exact one, else one appended while the palette has fewer than `capacity`
// entries, else the nearest.
[[nodiscard]] int EntryFor(std::vector<PaletteColor>& palette, PaletteColor color, std::size_t capacity);

}  // namespace vistrel::imaging

// What a line of screen pixels along one edge of the selection frame tells: whether the edge shows, and whether it
// has left the screen since. An edge window is filled with the frame's colour and the compositor redraws a window
// whole, so an edge that shows has the colour along all of it that nothing else covers, and one pixel of it that
// loses the colour means the whole edge has gone.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vistrel {

// One pixel as a 32-bit device-independent bitmap holds it: 0x00RRGGBB.
using ScreenPixel = std::uint32_t;

// Per pixel of `line`, whether it has the frame's `color` (a colour reference, 0x00BBGGRR) within the shift that
// the overlay above the frame (alpha 1 of 255: a level) and the compositor's faint band (up to 3 levels) give.
[[nodiscard]] std::vector<bool> FramedPixels(std::span<const ScreenPixel> line, std::uint32_t color);

// The edge shows when more than half of its pixels have the colour; something may lie over the rest.
[[nodiscard]] bool EdgeShows(const std::vector<bool>& framed);

// The edge has gone from the screen: a pixel that had the colour while it showed (`whenShown`) no longer has it
// (`now`). Over a part of the screen in its own colour an edge never counts as gone.
[[nodiscard]] bool EdgeGone(const std::vector<bool>& whenShown, const std::vector<bool>& now);

}  // namespace vistrel

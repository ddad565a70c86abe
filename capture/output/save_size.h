// The saving size of one output: what a request's size mode makes of a captured image.
#pragma once

#include <optional>

#include "capture/output/save_request.h"

namespace vistrel {

// The width and height to pass to imaging::resize; -1 in one of them follows from the other by the aspect ratio.
struct TargetSize {
    int width = 0;
    int height = 0;

    friend bool operator==(const TargetSize&, const TargetSize&) = default;
};

// The size an image of width × height (each 1 to imaging::Image::kMaxSide) is saved at, or nothing to keep it:
// - fixed size (kSizeFixed): (request.width, request.height); with kSizeLongSide only the long side is fixed:
//   landscape (request.width, -1), portrait or square (-1, request.height);
// - else percent (kSizePercent): width and height times request.scale / 100, truncated, at least 1 each;
// - else, or for an image of no pixels, nothing.
// A setting that asks for nothing sensible keeps the captured size: a scale of 0 or below, or a fixed side below 1.
// A size too large for this output (a side above its encoder's limit from imaging/writers.h, or more pixels than
// Image::fits allows at 32 bpp, the widest depth resizing works in) is reduced, aspect ratio kept, to the largest
// that fits; it is then given with no -1. This also holds for a kept size.
[[nodiscard]] std::optional<TargetSize> SaveSizeFor(int width, int height, const SaveRequest& request);

}  // namespace vistrel

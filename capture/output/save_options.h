// Encoder options of one output, taken from its request.
#pragma once

#include "capture/output/save_request.h"
#include "imaging/writers.h"

namespace vistrel {

// Interlaced when `progressive` is 1. The transparent colour only when `transparentOn` is 1; the background colour
// only when both `transparentOn` and `backgroundOn` are 1 (without a transparent colour the file has no background
// colour either).
[[nodiscard]] imaging::GifOptions GifOptionsFor(const SaveRequest& request);
[[nodiscard]] imaging::PngOptions PngOptionsFor(const SaveRequest& request);

// Progressive when `progressive` is 1; the quality goes to the encoder as it is.
[[nodiscard]] constexpr bool JpegProgressive(const SaveRequest& request) noexcept {
    return FlagOn(request.progressive);
}

}  // namespace vistrel

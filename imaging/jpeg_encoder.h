#pragma once
// The JPEG stream of a picture, in memory. writeJpeg writes it to a file.
#include <cstdint>
#include <vector>

#include "imaging/image.h"

namespace vistrel::imaging {

// How many MCU rows a strip of a baseline picture of this width holds when writeJpeg encodes it.
[[nodiscard]] int JpegMcuRowsPerStrip(int width, int quality);

// The JPEG stream of the image at `quality` (clamped to 1..100), with the settings writeJpeg describes. A baseline
// stream is encoded in strips of `mcuRowsPerStrip` MCU rows (at least one) on several threads and joined, with a
// restart marker between strips; a progressive one in one piece. Throws when the image is empty or too large or
// the encoder fails.
[[nodiscard]] std::vector<std::uint8_t> EncodeJpeg(const Image& image, int quality, bool progressive,
                                                   int mcuRowsPerStrip);

}  // namespace vistrel::imaging

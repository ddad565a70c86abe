#pragma once
#include "imaging/image.h"

namespace vistrel::imaging {

// An 8 bpp copy of `image` with at most 256 colours, without dithering (dither noise spoils the flat areas and text
// of screenshots). An image of at most 256 distinct colours keeps every pixel exactly, its palette in order of first
// appearance; otherwise Wu's variance-minimising colour cuts choose a first palette, k-means rounds over the image's
// colours refine it, and each pixel takes the nearest entry. The result depends on the pixels alone.
[[nodiscard]] Image QuantizeTo8(const Image& image);

}  // namespace vistrel::imaging

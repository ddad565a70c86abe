#pragma once
#include "imaging/image.h"

namespace vistrel::imaging {

// Converts the image in place to a colour depth in bits per pixel:
//   24  true colour
//   16  5-5-5, each channel rounded to the nearest of 32 levels
//    8  a palette of at most 256 colours (see quantizeTo8: exact for images of at most 256 colours)
// Any other value, 32 included, leaves the image as it is. An empty image stays empty.
// Throws std::bad_alloc when memory runs out.
void ConvertDepth(Image& image, int bitsPerPixel);

// A copy of the image in that depth, as convertDepth makes it; without the copy a conversion would make anyway.
[[nodiscard]] Image WithDepth(const Image& image, int bitsPerPixel);

// A 24 or 32 bpp copy of any image (for encoders that take true colour only).
[[nodiscard]] Image ToTrueColor(const Image& image, int bitsPerPixel = 24);

}  // namespace vistrel::imaging

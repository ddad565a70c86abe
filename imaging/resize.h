#pragma once
#include "imaging/image.h"

namespace vistrel::imaging {

// The size Resize() gives an image of srcWidth × srcHeight for the requested width and height: -1 in one dimension
// follows from the other by the aspect ratio (rounded to the nearest pixel); -1 in both keeps the size; 0, or a size
// that rounds to 0, becomes 1. Returns false for any other negative value.
[[nodiscard]] bool ResolveSize(int srcWidth, int srcHeight, int& width, int& height) noexcept;

// Resizes the image in place (sizes as resolveSize). Reduction averages the source area each pixel covers;
// enlargement interpolates linearly between pixel centres. The depth stays: a 16 bpp image is reduced to 5-5-5
// again and an 8 bpp image quantised again.
// Returns false and leaves the image unchanged for an empty image, an invalid size or one that Image::fits refuses.
// Throws std::bad_alloc when memory runs out.
[[nodiscard]] bool Resize(Image& image, int width, int height);

}  // namespace vistrel::imaging

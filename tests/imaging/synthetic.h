#pragma once
// Deterministic screenshot-like test pictures (the same pixels on every platform).
#include "imaging/image.h"

namespace vistrel::imaging::synthetic {

// A desktop gradient with overlapping windows: title bars with gradients, flat client areas, rows of text-like
// glyphs with anti-aliased edges, coloured icons and a smooth photo-like panel. Thousands of colours. 32 bpp.
[[nodiscard]] Image Screenshot(int width, int height, unsigned seed = 1);

// Flat user interface: the same layout without gradients, anti-aliasing or photo, at most 256 colours. 32 bpp.
[[nodiscard]] Image FlatUi(int width, int height, unsigned seed = 1);

// Peak signal-to-noise ratio of b against a over B, G and R (images of the same size, any depth), in dB;
// infinity when equal.
[[nodiscard]] double Psnr(const Image& a, const Image& b);

}  // namespace vistrel::imaging::synthetic

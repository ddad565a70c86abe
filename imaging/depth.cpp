/*
 * Changes an image's colour depth by building a new image from B, G, R rows that BgrRows reads out
 * of the source. ConvertDepth is the in-place form of WithDepth, which hands true colour to
 * ToTrueColor and 8 bpp to QuantizeTo8 and stores 16 bpp rows itself.
 */
#include "imaging/depth.h"

#include <cstring>

#include "imaging/pixel_rows.h"
#include "imaging/quantize.h"

namespace vistrel::imaging {

Image ToTrueColor(const Image& image, int bitsPerPixel) {
    if (image.empty()) return {};
    if (image.bitsPerPixel() == bitsPerPixel) return image.Clone();
    Image out(image.width(), image.height(), bitsPerPixel == 32 ? 32 : 24);
    BgrRows rows(image);
    const std::size_t rowBytes = static_cast<std::size_t>(image.width()) * 3;
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t* in = rows.row(y);
        std::uint8_t* dst = out.row(y);
        if (out.bitsPerPixel() == 24) {
            std::memcpy(dst, in, rowBytes);
            continue;
        }
        // The fourth byte is set to 255 only here; a 32 bpp source was cloned above with its own.
        for (int x = 0; x < image.width(); ++x, in += 3, dst += 4) {
            dst[0] = in[0];
            dst[1] = in[1];
            dst[2] = in[2];
            dst[3] = 255;
        }
    }
    return out;
}

Image WithDepth(const Image& image, int bitsPerPixel) {
    if (image.empty() || image.bitsPerPixel() == bitsPerPixel) return image.Clone();
    switch (bitsPerPixel) {
        case 24: return ToTrueColor(image, 24);
        case 16: {
            Image out(image.width(), image.height(), 16);
            BgrRows rows(image);
            for (int y = 0; y < image.height(); ++y) StoreRow555(rows.row(y), out, y);
            return out;
        }
        case 8: return QuantizeTo8(image);
        default: return image.Clone();
    }
}

void ConvertDepth(Image& image, int bitsPerPixel) {
    if (image.empty() || image.bitsPerPixel() == bitsPerPixel) return;
    // Other depths are turned away here to save WithDepth's clone. The image is replaced only once
    // the new one is complete.
    if (bitsPerPixel == 24 || bitsPerPixel == 16 || bitsPerPixel == 8) image = WithDepth(image, bitsPerPixel);
}

}  // namespace vistrel::imaging

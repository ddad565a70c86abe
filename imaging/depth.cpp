#include "imaging/depth.h"

#include <cstring>

#include "imaging/pixel_rows.h"
#include "imaging/quantize.h"

namespace imaging {

Image toTrueColor(const Image& image, int bitsPerPixel) {
    if (image.empty()) return {};
    if (image.bitsPerPixel() == bitsPerPixel) return image.clone();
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
        for (int x = 0; x < image.width(); ++x, in += 3, dst += 4) {
            dst[0] = in[0];
            dst[1] = in[1];
            dst[2] = in[2];
            dst[3] = 255;
        }
    }
    return out;
}

void convertDepth(Image& image, int bitsPerPixel) {
    if (image.empty() || image.bitsPerPixel() == bitsPerPixel) return;
    switch (bitsPerPixel) {
        case 24: image = toTrueColor(image, 24); break;
        case 16: {
            Image out(image.width(), image.height(), 16);
            BgrRows rows(image);
            for (int y = 0; y < image.height(); ++y) storeRow555(rows.row(y), out, y);
            image = std::move(out);
            break;
        }
        case 8: image = quantizeTo8(image); break;
        default: break;
    }
}

}  // namespace imaging

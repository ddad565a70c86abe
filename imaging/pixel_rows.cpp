/*
 * Converts image rows to and from three bytes a pixel in blue, green, red order. BgrRows hands out
 * 24-bit rows straight from the image and unpacks the other depths into one shared buffer, so a
 * row obtained that way is overwritten by the next call. StoreRow555 goes the other way, packing
 * such a row into 16-bit pixels.
 */
#include "imaging/pixel_rows.h"

#include <algorithm>
#include <cstring>

namespace vistrel::imaging {

BgrRows::BgrRows(const Image& image) : image_(image) {
    const auto palette = image.palette();
    // An 8-bit pixel cannot index past 255, so further entries are not needed.
    std::copy(palette.begin(), palette.begin() + std::min<std::size_t>(palette.size(), 256), palette_.begin());
    if (image.bitsPerPixel() != 24) buffer_.resize(static_cast<std::size_t>(image.width()) * 3);
}

const std::uint8_t* BgrRows::row(int y) {
    const std::uint8_t* in = image_.row(y);
    std::uint8_t* out = buffer_.data();
    const int width = image_.width();
    switch (image_.bitsPerPixel()) {
        case 24: return in;
        case 32:
            for (int x = 0; x < width; ++x, in += 4, out += 3) {
                out[0] = in[0];
                out[1] = in[1];
                out[2] = in[2];
            }
            break;
        case 16:
            for (int x = 0; x < width; ++x, in += 2, out += 3) {
                // Low byte first, bit 15 ignored: bytes 1F 7C give 0x7C1F, that is blue 31, green
                // 0, red 31 before expansion.
                const unsigned v = in[0] | in[1] << 8;
                out[0] = Expand5(v & 31);
                out[1] = Expand5(v >> 5 & 31);
                out[2] = Expand5(v >> 10 & 31);
            }
            break;
        case 8:
            for (int x = 0; x < width; ++x, out += 3) {
                const PaletteColor c = palette_[in[x]];
                out[0] = c.blue;
                out[1] = c.green;
                out[2] = c.red;
            }
            break;
    }
    return buffer_.data();
}

namespace {

// Tabulated at compile time, so packing costs one lookup a channel.
constexpr auto kReduce5 = [] {
    std::array<std::uint8_t, 256> table{};
    for (unsigned v = 0; v < 256; ++v) table[v] = static_cast<std::uint8_t>(Reduce5(v));
    return table;
}();

}  // namespace

void StoreRow555(const std::uint8_t* bgr, Image& image, int y) noexcept {
    std::uint8_t* out = image.row(y);
    for (int x = 0; x < image.width(); ++x, bgr += 3, out += 2) {
        const unsigned v = kReduce5[bgr[2]] << 10 | kReduce5[bgr[1]] << 5 | kReduce5[bgr[0]];
        out[0] = static_cast<std::uint8_t>(v);
        out[1] = static_cast<std::uint8_t>(v >> 8);
    }
}

}  // namespace vistrel::imaging

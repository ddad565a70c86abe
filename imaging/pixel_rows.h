#pragma once
// Row access in one common form, B, G, R per pixel, for any depth.
#include <array>
#include <cstdint>
#include <vector>

#include "imaging/image.h"

namespace vistrel::imaging {

// 5-bit channel to 8 bits, so that 0 and 31 become 0 and 255.
[[nodiscard]] constexpr std::uint8_t Expand5(unsigned v) noexcept {
    return static_cast<std::uint8_t>((v << 3) | (v >> 2));
}

// 8-bit channel to the nearest 5-bit level.
[[nodiscard]] constexpr unsigned Reduce5(unsigned v) noexcept {
    return (v * 31 + 127) / 255;
}

[[nodiscard]] constexpr std::uint16_t ToRgb555(unsigned red, unsigned green, unsigned blue) noexcept {
    return static_cast<std::uint16_t>(Reduce5(red) << 10 | Reduce5(green) << 5 | Reduce5(blue));
}

// The colour a pixel of colour `color` has after the image went through reduction to 5-5-5.
[[nodiscard]] constexpr PaletteColor Through555(PaletteColor color) noexcept {
    return {Expand5(Reduce5(color.blue)), Expand5(Reduce5(color.green)), Expand5(Reduce5(color.red)), 0};
}

// Reads rows of any image as B, G, R bytes.
class BgrRows {
public:
    explicit BgrRows(const Image& image);
    // The row as B, G, R: the image's own memory for 24 bpp, else converted into an internal buffer that the next
    // call overwrites.
    [[nodiscard]] const std::uint8_t* row(int y);

private:
    const Image& image_;
    std::array<PaletteColor, 256> palette_{};  // the palette padded with black, so any index is safe
    std::vector<std::uint8_t> buffer_;
};

// Calls visit(bgr, pixels) for each run of equal pixels in each row of the image, rows from the top: screenshots are
// mostly such runs, and a run is handled once.
template <class Visit>
void ForEachRun(const Image& image, Visit&& visit) {
    BgrRows rows(image);
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t* in = rows.row(y);
        const std::uint8_t* end = in + 3 * static_cast<std::size_t>(image.width());
        while (in < end) {
            const std::uint8_t* start = in;
            do in += 3;
            while (in < end && in[0] == start[0] && in[1] == start[1] && in[2] == start[2]);
            visit(start, static_cast<std::uint32_t>(in - start) / 3);
        }
    }
}

// Writes the B, G, R pixels of `bgr` (width pixels) into row y of a 16 bpp image.
void StoreRow555(const std::uint8_t* bgr, Image& image, int y) noexcept;

}  // namespace vistrel::imaging

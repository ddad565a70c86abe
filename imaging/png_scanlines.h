#pragma once
// The scanline data of a PNG file before compression.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "imaging/image.h"

namespace vistrel::imaging {

// For each Adam7 pass (or the whole image), each row as a filter-type byte and the filtered bytes. Samples are
// 8-bit R, G, B for images of 32, 24 and 16 bpp and one palette index for 8 bpp. True-colour rows are filtered with
// Sub or Up, palette rows not at all.
// The stream is made on demand, any range from any thread, so that compression needs no copy of the whole image.
class PngScanlines {
public:
    // A sub-image of pixels (x0 + i * dx, y0 + j * dy).
    struct Pass {
        int x0, y0, dx, dy;
        int width = 0, height = 0;
        std::size_t offset = 0;  // of its first scanline in the stream
    };

    // The image must outlive this object.
    PngScanlines(const Image& image, bool adam7);

    [[nodiscard]] std::size_t size() const noexcept { return size_; }
    // Writes bytes [offset, offset + length) of the stream to `out`.
    void Read(std::size_t offset, std::size_t length, std::uint8_t* out) const;

private:
    [[nodiscard]] std::size_t LineSize(const Pass& pass) const;

    const Image& image_;
    std::size_t bytesPerPixel_;
    std::vector<Pass> passes_;
    std::size_t size_ = 0;
};

}  // namespace vistrel::imaging

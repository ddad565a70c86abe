/*
 * Manages the pixel buffer and palette of an image. Construction checks the size with Fits and
 * allocates rows whose stride comes from StrideFor; moves hand the buffer over and leave the
 * source empty, and Clone makes a deep copy.
 */
#include "imaging/image.h"

#include <cstring>
#include <new>
#include <stdexcept>

namespace vistrel::imaging {

namespace {

std::size_t StrideFor(int width, int bitsPerPixel) {
    // Rounds the row's bits up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, so 3 words
    // or 12 bytes.
    return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bitsPerPixel) + 31) / 32 * 4;
}

}  // namespace

bool Image::Fits(int width, int height, int bitsPerPixel) noexcept {
    if (bitsPerPixel != 32 && bitsPerPixel != 24 && bitsPerPixel != 16 && bitsPerPixel != 8) return false;
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return false;
    return StrideFor(width, bitsPerPixel) * static_cast<std::size_t>(height) <= kMaxBytes;
}

Image::Image(int width, int height, int bitsPerPixel) {
    if (!Fits(width, height, bitsPerPixel))
        throw std::invalid_argument("vistrel::imaging::Image: unsupported size or depth");
    const std::size_t stride = StrideFor(width, bitsPerPixel);
    // calloc: large blocks arrive as zeroed pages without a pass over them.
    pixels_.reset(static_cast<std::uint8_t*>(std::calloc(stride * static_cast<std::size_t>(height), 1)));
    if (!pixels_) throw std::bad_alloc();
    width_ = width;
    height_ = height;
    bitsPerPixel_ = bitsPerPixel;
    stride_ = stride;
    // Zeroed pixels are all index 0, so one entry already makes each of them valid.
    if (bitsPerPixel == 8) palette_.assign(1, PaletteColor{});
}

Image& Image::operator=(Image&& other) noexcept {
    // Without this test, the clear() below would empty the palette of an image moved onto itself.
    if (this != &other) {
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        bitsPerPixel_ = std::exchange(other.bitsPerPixel_, 0);
        stride_ = std::exchange(other.stride_, 0);
        pixels_ = std::move(other.pixels_);
        palette_ = std::move(other.palette_);
        other.palette_.clear();
    }
    return *this;
}

Image Image::Clone() const {
    Image copy;
    if (empty()) return copy;
    // malloc is enough, since the copy overwrites every byte, row padding included.
    copy.pixels_.reset(static_cast<std::uint8_t*>(std::malloc(ByteSize())));
    if (!copy.pixels_) throw std::bad_alloc();
    std::memcpy(copy.pixels_.get(), pixels_.get(), ByteSize());
    copy.width_ = width_;
    copy.height_ = height_;
    copy.bitsPerPixel_ = bitsPerPixel_;
    copy.stride_ = stride_;
    copy.palette_ = palette_;
    return copy;
}

void Image::SetPalette(std::vector<PaletteColor> palette) {
    // The pixels are not looked at: the caller has to keep every index below the new palette's
    // size.
    if (bitsPerPixel_ != 8 || palette.empty() || palette.size() > 256) {
        throw std::invalid_argument("vistrel::imaging::Image: a palette needs an 8 bpp image and 1 to 256 colours");
    }
    palette_ = std::move(palette);
}

}  // namespace vistrel::imaging

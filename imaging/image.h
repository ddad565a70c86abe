#pragma once
// An owned device-independent image.
//
// Pixel memory has the layout of a top-down Windows DIB, so Win32 can blit it directly with a negative biHeight:
// rows from the top, each row `stride()` bytes (a multiple of 4, padding bytes zero), pixels by depth:
//   32 bpp  B, G, R, X   (X is unused; screens have no alpha and every writer treats the image as opaque)
//   24 bpp  B, G, R
//   16 bpp  little-endian 0RRRRRGGGGGBBBBB (5-5-5, the top bit zero)
//    8 bpp  an index into palette(), which holds at most 256 colours
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace vistrel::imaging {

// A Windows COLORREF: 0x00BBGGRR.
using ColorRef = std::uint32_t;

// Same layout as RGBQUAD.
struct PaletteColor {
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    std::uint8_t reserved = 0;

    friend bool operator==(const PaletteColor&, const PaletteColor&) = default;
};

[[nodiscard]] constexpr PaletteColor ToPaletteColor(ColorRef color) noexcept {
    return {static_cast<std::uint8_t>(color >> 16), static_cast<std::uint8_t>(color >> 8),
            static_cast<std::uint8_t>(color), 0};
}

class Image {
public:
    // Largest width or height; also every encoder's limit.
    static constexpr int kMaxSide = 65535;
    // Largest pixel buffer, so that sizes fit a DIB header and the codecs' 32-bit arithmetic.
    static constexpr std::size_t kMaxBytes = std::size_t{1} << 31;

    // True when an image of this size and depth (32, 24, 16 or 8) can be made.
    [[nodiscard]] static bool Fits(int width, int height, int bitsPerPixel) noexcept;

    // An empty image: no pixels, width and height 0.
    Image() = default;
    // All pixels zero (black; palette entry 0 for 8 bpp, with a palette of one black entry).
    // Throws std::invalid_argument unless fits(), std::bad_alloc when memory runs out.
    Image(int width, int height, int bitsPerPixel);

    // A moved-from image is empty.
    Image(Image&& other) noexcept { *this = std::move(other); }
    Image& operator=(Image&& other) noexcept;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    // Images are large: copies are made only on purpose.
    [[nodiscard]] Image Clone() const;

    [[nodiscard]] bool empty() const noexcept { return width_ == 0; }
    [[nodiscard]] int width() const noexcept { return width_; }
    [[nodiscard]] int height() const noexcept { return height_; }
    [[nodiscard]] int bitsPerPixel() const noexcept { return bitsPerPixel_; }
    [[nodiscard]] std::size_t stride() const noexcept { return stride_; }
    [[nodiscard]] std::size_t ByteSize() const noexcept { return stride_ * static_cast<std::size_t>(height_); }

    [[nodiscard]] std::uint8_t* data() noexcept { return pixels_.get(); }
    [[nodiscard]] const std::uint8_t* data() const noexcept { return pixels_.get(); }
    [[nodiscard]] std::uint8_t* row(int y) noexcept { return pixels_.get() + stride_ * static_cast<std::size_t>(y); }
    [[nodiscard]] const std::uint8_t* row(int y) const noexcept {
        return pixels_.get() + stride_ * static_cast<std::size_t>(y);
    }

    // Only 8 bpp images have a palette (1 to 256 entries); every index in the pixels is below its size.
    [[nodiscard]] std::span<const PaletteColor> palette() const noexcept { return palette_; }
    // Throws std::invalid_argument for an image that is not 8 bpp or a palette of 0 or more than 256 entries.
    void SetPalette(std::vector<PaletteColor> palette);

private:
    struct FreeDeleter {
        void operator()(std::uint8_t* p) const noexcept { std::free(p); }
    };

    int width_ = 0;
    int height_ = 0;
    int bitsPerPixel_ = 0;
    std::size_t stride_ = 0;
    std::unique_ptr<std::uint8_t[], FreeDeleter> pixels_;
    std::vector<PaletteColor> palette_;
};

}  // namespace vistrel::imaging

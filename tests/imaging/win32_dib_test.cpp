// Images to and from Win32 device contexts, checked on 32 bpp DIB sections in memory device contexts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "imaging/depth.h"
#include "imaging/win32_dib.h"
#include "tests/imaging/synthetic.h"
#include "win32/scoped.h"
#include "win32/top_down_dib.h"

namespace vistrel::imaging {
namespace {

constexpr std::uint32_t kMarker = 0x00FF00FF;  // magenta: left alone

// A memory device context holding a top-down 32 bpp DIB section.
class DibSurface {
public:
    DibSurface(int width, int height) : width_(width), dc_(CreateCompatibleDC(nullptr)) {
        const BITMAPINFO info = vistrel::win32::TopDown32Info(width, height);
        void* bits = nullptr;
        // The section's pixel memory belongs to the bitmap, so bits_ is valid only as long as
        // bitmap_ lives.
        bitmap_.reset(CreateDIBSection(dc_.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        bits_ = static_cast<std::uint32_t*>(bits);
        previous_ = SelectObject(dc_.get(), bitmap_.get());
    }
    // GDI does not delete a bitmap that is selected into a device context. The old object goes
    // back first, because the members are destroyed after this body, bitmap_ before dc_.
    ~DibSurface() { SelectObject(dc_.get(), previous_); }
    DibSurface(const DibSurface&) = delete;
    DibSurface& operator=(const DibSurface&) = delete;

    // Tests assert this before they touch pixels, since at() uses bits_ unchecked.
    [[nodiscard]] bool ok() const { return dc_ && bitmap_ && bits_; }
    [[nodiscard]] HDC dc() const { return dc_.get(); }
    std::uint32_t& at(int x, int y) {
        // GDI may batch drawing calls; flushing completes them before the memory is read or
        // written directly.
        GdiFlush();
        // Row 0 is the top one, and 32 bpp rows need no padding, so the stride is exactly the
        // width.
        return bits_[y * width_ + x];
    }

private:
    int width_;
    vistrel::win32::MemoryDc dc_;
    vistrel::win32::Bitmap bitmap_;
    std::uint32_t* bits_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

// Each term must fit in one byte or it would spill into the next channel. On the 40 × 30 surface
// the largest are 195, 203 and 68. Pattern(3, 2) is 15, 14 and 5, that is 0x050E0F.
std::uint32_t Pattern(int x, int y) {
    return static_cast<std::uint32_t>((x * 5) | (y * 7) << 8 | (x + y) << 16);
}

// The colour of a pixel of any image as 0x00RRGGBB.
std::uint32_t ColorAt(const Image& image, int x, int y) {
    // Going through 24 bpp gives one B, G, R layout for every depth, palettes included. The whole
    // image is converted for each pixel asked for, which suits only small pictures.
    const Image rgb = ToTrueColor(image, 24);
    const std::uint8_t* p = rgb.row(y) + 3 * x;
    return p[0] | p[1] << 8 | p[2] << 16;
}

// Compares channel by channel, so a difference in one cannot carry into another; the top byte is
// ignored.
bool CloseTo(std::uint32_t a, std::uint32_t b, int tolerance) {
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) > tolerance) {
            return false;
        }
    }
    return true;
}

TEST(Win32Dib, ImageFromDCCopiesTheBlock) {
    DibSurface surface(40, 30);
    ASSERT_TRUE(surface.ok());
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) surface.at(x, y) = Pattern(x, y);

    const auto image = ImageFromDC(surface.dc(), 3, 2, 10, 5);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 10);
    EXPECT_EQ(image->height(), 5);
    EXPECT_EQ(image->bitsPerPixel(), 32);
    // The pattern varies with both coordinates, so a shifted or flipped copy fails: image pixel
    // (0, 0) must be surface pixel (3, 2).
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 10; ++x) ASSERT_EQ(ColorAt(*image, x, y), Pattern(x + 3, y + 2)) << x << "," << y;

    EXPECT_FALSE(ImageFromDC(surface.dc(), 0, 0, 0, 5));
    EXPECT_FALSE(ImageFromDC(surface.dc(), 0, 0, 5, -1));
    EXPECT_FALSE(ImageFromDC(surface.dc(), 0, 0, 70000, 1));
}

TEST(Win32Dib, DrawToDCCopiesTheBlockAtEveryDepth) {
    for (const int depth : {32, 24, 16, 8}) {
        SCOPED_TRACE(depth);
        Image image = synthetic::Screenshot(40, 30);
        ConvertDepth(image, depth);
        DibSurface surface(50, 40);
        ASSERT_TRUE(surface.ok());
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 50; ++x) surface.at(x, y) = kMarker;

        ASSERT_TRUE(DrawToDC(surface.dc(), 5, 4, 20, 10, image, 2, 3));
        // Widening a 5-bit value by a plain shift or by repeating its high bits differs by at most
        // 7: 31 becomes 248 or 255.
        const int tolerance = depth == 16 ? 7 : 0;  // GDI may widen 5-bit channels differently
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 50; ++x) {
                const bool inside = x >= 5 && x < 25 && y >= 4 && y < 14;
                // Target (5, 4) shows source (2, 3), and the last one, (24, 13), shows (21, 12).
                // Everything outside the block must still hold the marker.
                const std::uint32_t expected = inside ? ColorAt(image, x - 5 + 2, y - 4 + 3) : kMarker;
                ASSERT_TRUE(CloseTo(surface.at(x, y) & 0xFFFFFF, expected, tolerance)) << x << "," << y;
            }
    }
}

TEST(Win32Dib, DrawToDCLeavesWhatLiesOutsideTheImage) {
    const Image image = synthetic::Screenshot(40, 30);
    DibSurface surface(50, 40);
    ASSERT_TRUE(surface.ok());
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 50; ++x) surface.at(x, y) = kMarker;

    // The window is larger than the picture (a backdrop repainted after the screen grew): the picture's corner
    // block lands at the top left and nothing else changes.
    ASSERT_TRUE(DrawToDC(surface.dc(), 0, 0, 50, 40, image, 30, 20));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 50; ++x) {
            // From (30, 20) the 40 × 30 picture has only 10 × 10 pixels left, though 50 × 40 were
            // requested.
            const std::uint32_t expected = x < 10 && y < 10 ? ColorAt(image, x + 30, y + 20) : kMarker;
            ASSERT_EQ(surface.at(x, y) & 0xFFFFFF, expected) << x << "," << y;
        }
    EXPECT_FALSE(DrawToDC(surface.dc(), 0, 0, 10, 10, Image{}, 0, 0));
}

TEST(Win32Dib, RoundTripKeepsEveryPixel) {
    const Image image = synthetic::Screenshot(64, 48);
    DibSurface surface(64, 48);
    ASSERT_TRUE(surface.ok());
    ASSERT_TRUE(DrawToDC(surface.dc(), 0, 0, 64, 48, image, 0, 0));
    const auto back = ImageFromDC(surface.dc(), 0, 0, 64, 48);
    ASSERT_TRUE(back);
    // Psnr is infinite only when every B, G and R sample is equal; the fourth byte is not
    // compared.
    EXPECT_TRUE(std::isinf(synthetic::Psnr(image, *back)));
}

}  // namespace
}  // namespace vistrel::imaging

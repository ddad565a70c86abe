/*
 * Checks the size an output is given, worked out from the capture's size and the request. An empty
 * result means that the capture keeps its size, and a side of -1 is left for imaging::resize to
 * work out from the other one. Tables of cases cover the size modes, requests far too large for an
 * image, and the lower side limit of JPEG. The last test passes an open side on to
 * imaging::ResolveSize to see that both agree.
 */
#include "capture/output/save_size.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <string>

#include "imaging/image.h"
#include "imaging/resize.h"

namespace vistrel {
namespace {

using imaging::Image;

// The kind is BMP, which has no side limit below that of an image. Tests for other encoders change
// the kind afterwards.
SaveRequest SizeRequest(std::int32_t mode, std::int32_t scale, std::int32_t width, std::int32_t height) {
    SaveRequest r;
    r.kind = kSaveBmp;
    r.sizeMode = mode;
    r.scale = scale;
    r.width = width;
    r.height = height;
    return r;
}

struct SizeCase {
    std::string name;
    int imageWidth, imageHeight;
    SaveRequest request;
    // Empty when the request leaves the capture's size as it is.
    std::optional<TargetSize> expected;
};

TEST(SaveSize, FollowsTheSizeMode) {
    const std::optional<TargetSize> keep;
    // Bit 1 asks for the fixed size, bit 2 for the percentage, and 0x10 turns the fixed size into
    // one for the long side but does nothing by itself. Percentages truncate, with a floor of one
    // pixel: 1 % of 150 × 40 is 1.5 × 0.4 and gives 1 × 1. A square counts as portrait, so its
    // height is the side that is set. In the first oversized case 100000 × 1000 is scaled by 65535
    // / 100000, which gives 65535 × 655.
    const SizeCase cases[] = {
        {"long side, landscape", 1920, 1080, SizeRequest(0x11, 100, 320, 240), TargetSize{320, -1}},
        {"long side, portrait", 600, 800, SizeRequest(0x11, 100, 320, 240), TargetSize{-1, 240}},
        {"long side, square", 500, 500, SizeRequest(0x11, 100, 320, 240), TargetSize{-1, 240}},
        {"fixed size stretches", 1920, 1080, SizeRequest(1, 100, 320, 240), TargetSize{320, 240}},
        {"fixed wins over percent", 1920, 1080, SizeRequest(3, 50, 320, 240), TargetSize{320, 240}},
        {"long side bit alone", 1920, 1080, SizeRequest(0x10, 50, 320, 240), keep},
        {"no size bits", 1920, 1080, SizeRequest(0, 50, 320, 240), keep},
        {"other bits only", 1920, 1080, SizeRequest(0x7FFFFF0C, 50, 320, 240), keep},
        {"50 % truncates", 1001, 501, SizeRequest(2, 50, 320, 240), TargetSize{500, 250}},
        {"menu scale (mode 2, no fixed size)", 1001, 501, SizeRequest(2, 200, 0, 0), TargetSize{2002, 1002}},
        {"100 % keeps the size", 640, 480, SizeRequest(2, 100, 0, 0), TargetSize{640, 480}},
        {"percent below one pixel becomes one", 150, 40, SizeRequest(2, 1, 0, 0), TargetSize{1, 1}},
        {"percent of a 1×1 capture", 1, 1, SizeRequest(2, 20, 0, 0), TargetSize{1, 1}},
        {"scale 0 keeps the size", 640, 480, SizeRequest(2, 0, 0, 0), keep},
        {"negative scale keeps the size", 640, 480, SizeRequest(2, -50, 0, 0), keep},
        {"fixed width 0 keeps the size", 640, 480, SizeRequest(1, 100, 0, 240), keep},
        {"fixed height -1 keeps the size", 640, 480, SizeRequest(1, 100, 320, -1), keep},
        {"long side ignores the unused field", 640, 480, SizeRequest(0x11, 100, 320, 0), TargetSize{320, -1}},
        {"long side with an unusable field", 480, 640, SizeRequest(0x11, 100, 320, 0), keep},
        {"empty image", 0, 0, SizeRequest(2, 50, 0, 0), keep},
        // Too large: shrunk to the largest size of the same shape that an image can have.
        {"fixed width beyond the largest side", 1000, 10, SizeRequest(0x11, 100, 100000, 240), TargetSize{65535, 655}},
        {"stretch beyond the largest side", 10, 10, SizeRequest(1, 100, 131070, 240), TargetSize{65535, 120}},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SaveSizeFor(c.imageWidth, c.imageHeight, c.request), c.expected);
    }
}

// 100000 % of a screen, INT_MAX %, and fixed sizes of INT_MAX: never an overflow, never a size no image can have.
TEST(SaveSize, HugeRequestsShrinkToTheLargestImageOfTheSameShape) {
    // INT_MAX % of 1920 is about 41 thousand million pixels, beyond a 32-bit int, so the sums need
    // a wider type. In the fourth case 3 × 65535 grows to 30 × 655350 and is brought back to
    // exactly 3 × 65535.
    const struct {
        int width, height;
        SaveRequest request;
    } cases[] = {
        {1920, 1080, SizeRequest(2, 100000, 0, 0)},
        {1920, 1080, SizeRequest(2, INT_MAX, 0, 0)},
        {65535, 65535, SizeRequest(2, INT_MAX, 0, 0)},
        {3, 65535, SizeRequest(2, 1000, 0, 0)},
        {1920, 1080, SizeRequest(0x11, 100, INT_MAX, INT_MAX)},
        {1080, 1920, SizeRequest(0x11, 100, INT_MAX, INT_MAX)},
        {1920, 1080, SizeRequest(1, 100, INT_MAX, INT_MAX)},
    };
    for (const auto& c : cases) {
        const auto size = SaveSizeFor(c.width, c.height, c.request);
        ASSERT_TRUE(size);
        SCOPED_TRACE(std::to_string(size->width) + "x" + std::to_string(size->height));
        // Both sides must be real numbers here: a shrunk size does not leave one open as -1.
        EXPECT_TRUE(Image::Fits(size->width, size->height, 32));
        // The largest: at the side limit or within 1 % of the byte limit.
        const bool atSideLimit = std::max(size->width, size->height) == Image::kMaxSide;
        // Four bytes per pixel. Starting with 4.0 makes the product a double, since 65535 * 65535
        // alone would overflow an int.
        const bool atByteLimit = 4.0 * size->width * size->height >= 0.99 * static_cast<double>(Image::kMaxBytes);
        EXPECT_TRUE(atSideLimit || atByteLimit);
        // Same shape as asked for (the stretch keeps the requested shape, the others the capture's).
        const double asked = c.request.sizeMode == 1 ? 1.0 : static_cast<double>(c.width) / c.height;
        // Sides are whole pixels, and one pixel of width shifts the ratio by 1 / height, which
        // matters for narrow images; the 1 % covers the rest.
        EXPECT_NEAR(static_cast<double>(size->width) / size->height, asked, asked * 0.01 + 1.0 / size->height);
    }
}

// An encoder's own limit (libjpeg: 65500) is kept for that output only; the other outputs of the same command keep
// the size every image can have.
TEST(SaveSize, EachOutputFitsItsEncoder) {
    const struct {
        const char* name;
        int width, height;
        SaveRequest request;
        // TargetSize{} stands for an empty result, as the field itself is not optional.
        TargetSize jpeg;
        std::optional<TargetSize> others;
    } cases[] = {
        {"1000 % of 7000 pixels", 7000, 100, SizeRequest(2, 1000, 0, 0), {65500, 936}, TargetSize{65535, 936}},
        {"fixed size just above the JPEG limit",
         640,
         480,
         SizeRequest(1, 100, 65501, 100),
         {65500, 100},
         TargetSize{65501, 100}},
        {"long side above the JPEG limit",
         100,
         10,
         SizeRequest(0x11, 100, 65535, 240),
         {65500, 6550},
         TargetSize{65535, -1}},
        {"kept size above the JPEG limit", 10, 65535, SizeRequest(0, 100, 0, 0), {10, 65500}, std::nullopt},
        {"kept size at the JPEG limit", 65500, 20, SizeRequest(0, 100, 0, 0), {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveRequest jpeg = c.request;
        // The kind is the only difference between the two groups of calls, so a different size can
        // only come from the encoder's limit.
        jpeg.kind = kSaveJpeg;
        const auto jpegSize = SaveSizeFor(c.width, c.height, jpeg);
        if (c.jpeg == TargetSize{}) {
            EXPECT_EQ(jpegSize, std::nullopt);
        } else {
            EXPECT_EQ(jpegSize, c.jpeg);
        }
        for (const std::int32_t kind : {kSaveBmp, kSaveGif, kSavePng, kSaveClipboard}) {
            SaveRequest other = c.request;
            other.kind = kind;
            EXPECT_EQ(SaveSizeFor(c.width, c.height, other), c.others) << "kind " << kind;
        }
    }
}

// The -1 side is worked out the way imaging::resize does it, so a kept -1 never turns into a size that is too big.
TEST(SaveSize, AFittingLongSideKeepsTheFollowingSideOpen) {
    const auto size = SaveSizeFor(65535, 8, SizeRequest(0x11, 100, 1000, 240));
    EXPECT_EQ(size, (TargetSize{1000, -1}));
    // ResolveSize fills in the open side through its reference parameters. 8 * 1000 / 65535 is
    // about 0.12, which is raised to 1 because an image needs at least one row.
    int width = size->width, height = size->height;
    ASSERT_TRUE(imaging::ResolveSize(65535, 8, width, height));
    EXPECT_EQ(height, 1);
}

}  // namespace
}  // namespace vistrel

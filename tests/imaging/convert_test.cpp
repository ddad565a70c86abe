// The image type, colour-depth conversion, quantisation and resizing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <set>

#include "imaging/depth.h"
#include "imaging/image.h"
#include "imaging/kmeans_palette.h"
#include "imaging/pixel_rows.h"
#include "imaging/quantize.h"
#include "imaging/resize.h"
#include "tests/imaging/synthetic.h"

namespace vistrel::imaging {
namespace {

// Channels are ints, in the order of the bytes in a pixel, so that differences can go below zero
// without casts.
struct Bgr {
    int b, g, r;
    friend bool operator==(const Bgr&, const Bgr&) = default;
};

// Reads any depth, palette images included, by converting the whole image for a single pixel.
// Loops over many pixels read the rows directly instead.
Bgr Pixel(const Image& image, int x, int y) {
    const Image rgb = ToTrueColor(image, 24);
    const std::uint8_t* p = rgb.row(y) + 3 * x;
    return {p[0], p[1], p[2]};
}

// For 24 and 32 bits only: it writes three bytes, which is more than a pixel of a smaller depth
// has. A fourth byte is left alone.
void SetPixel(Image& image, int x, int y, Bgr c) {
    std::uint8_t* p = image.row(y) + x * (image.bitsPerPixel() / 8);
    p[0] = static_cast<std::uint8_t>(c.b);
    p[1] = static_cast<std::uint8_t>(c.g);
    p[2] = static_cast<std::uint8_t>(c.r);
}

// Painted at 32 bits and converted afterwards, since SetPixel cannot write 16-bit or palette
// pixels.
Image Filled(int width, int height, int depth, Bgr c) {
    Image image(width, height, 32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) SetPixel(image, x, y, c);
    ConvertDepth(image, depth);
    return image;
}

// Counts the colours that pixels really show, not the palette entries, and ignores a fourth byte.
std::size_t DistinctColors(const Image& image) {
    const Image rgb = ToTrueColor(image, 24);
    std::set<std::uint32_t> colors;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const std::uint8_t* p = rgb.row(y) + 3 * x;
            colors.insert(p[0] | p[1] << 8 | p[2] << 16);
        }
    return colors.size();
}

// The sizes and depth are compared first so that memcmp reads the same number of bytes from both.
// It takes in the padding at the row ends as well, so equal images must have equal padding.
bool SamePixels(const Image& a, const Image& b) {
    if (a.width() != b.width() || a.height() != b.height() || a.bitsPerPixel() != b.bitsPerPixel()) return false;
    if (std::memcmp(a.data(), b.data(), a.ByteSize()) != 0) return false;
    return std::equal(a.palette().begin(), a.palette().end(), b.palette().begin(), b.palette().end());
}

// A side may be 1 to 65535 pixels and the data has a limit in bytes too: 60000 x 60000 at one byte
// each is 3.6 billion, more than the 2147483648 of 2 GiB. The constructor throws on what Fits
// refuses.
TEST(Image, SizesAndDepthsThatFit) {
    struct Case {
        int width, height, depth;
        bool fits;
    };
    const Case cases[] = {
        {1, 1, 32, true},  {1, 1, 8, true},    {65535, 1, 32, true},     {0, 1, 32, false},
        {1, 0, 24, false}, {-1, 5, 24, false}, {65536, 1, 8, false},     {1, 1, 4, false},
        {1, 1, 1, false},  {10, 10, 0, false}, {60000, 60000, 8, false},  // over 2 GiB
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Image::Fits(c.width, c.height, c.depth), c.fits) << c.width << "x" << c.height << "x" << c.depth;
    }
    EXPECT_THROW(Image(0, 1, 32), std::invalid_argument);
    EXPECT_THROW(Image(1, 1, 12), std::invalid_argument);
}

TEST(Image, RowsAreDwordAlignedAndZeroed) {
    for (const int depth : {8, 16, 24, 32}) {
        for (int width = 1; width <= 5; ++width) {
            const Image image(width, 3, depth);
            // Three pixels of 24 bits take 9 bytes and so a stride of at least 12.
            EXPECT_EQ(image.stride() % 4, 0u);
            EXPECT_GE(image.stride(), static_cast<std::size_t>(width * depth / 8));
            EXPECT_TRUE(std::all_of(image.data(), image.data() + image.ByteSize(), [](auto b) { return b == 0; }));
            // A new 8-bit image starts with one palette entry, so its zeroed pixels already point
            // at an existing one.
            EXPECT_EQ(image.palette().size(), depth == 8 ? 1u : 0u);
        }
    }
}

TEST(Image, CloneIsIndependentAndMoveEmpties) {
    Image a = synthetic::FlatUi(40, 30);
    // At 8 bits the copy has a palette to carry over as well as pixels.
    ConvertDepth(a, 8);
    Image b = a.Clone();
    ASSERT_TRUE(SamePixels(a, b));
    // Flips a bit in the copy alone; if the two shared their pixels, they would still compare
    // equal.
    b.row(0)[0] ^= 1;
    EXPECT_FALSE(SamePixels(a, b));
    Image c = std::move(a);
    EXPECT_TRUE(a.empty());  // NOLINT(bugprone-use-after-move): moved-from images are empty
    EXPECT_EQ(c.width(), 40);
    EXPECT_TRUE(Image{}.Clone().empty());
}

TEST(Depth, TrueColourKeepsEveryPixel) {
    // With 97 pixels a 24-bit row has 291 bytes and needs padding, so a mix-up of width and stride
    // would show.
    const Image source = synthetic::Screenshot(97, 61);
    Image image = source.Clone();
    ConvertDepth(image, 24);
    EXPECT_EQ(image.bitsPerPixel(), 24);
    // The ratio is infinite only when no channel of a pixel differs.
    EXPECT_TRUE(std::isinf(synthetic::Psnr(source, image)));
}

TEST(Depth, OtherValuesLeaveTheImageAlone) {
    // 32 is the depth the source may already have; the others are not offered. ConvertDepth
    // ignores them, where the Image constructor throws.
    for (const int depth : {32, 0, 1, 4, 12, 48}) {
        const Image source = synthetic::FlatUi(20, 10);
        Image image = source.Clone();
        ConvertDepth(image, depth);
        EXPECT_TRUE(SamePixels(source, image)) << depth;
    }
    Image empty;
    ConvertDepth(empty, 8);
    EXPECT_TRUE(empty.empty());
}

TEST(Depth, FiveFiveFiveRoundsToTheNearestLevelAndKeepsBlackAndWhite) {
    Image image(256, 1, 32);
    // Green runs against blue and red, so swapped channels would not go unnoticed.
    for (int v = 0; v < 256; ++v) SetPixel(image, v, 0, {v, 255 - v, v});
    ConvertDepth(image, 16);
    ASSERT_EQ(image.bitsPerPixel(), 16);
    for (int v = 0; v < 256; ++v) {
        const Bgr c = Pixel(image, v, 0);
        // Five bits give 32 levels about 8.23 apart, so the nearest one is at most 4 away in whole
        // numbers.
        EXPECT_LE(std::abs(c.b - v), 4) << v;
        EXPECT_LE(std::abs(c.g - (255 - v)), 4) << v;
        // The second byte of a pixel is the high one, and three times five bits leave its top bit
        // unused.
        EXPECT_EQ(image.row(0)[2 * v + 1] & 0x80, 0) << "the top bit stays clear";
    }
    // The ends of the scale have to come back exactly; a plain shift by three bits would turn 255
    // into 248.
    EXPECT_EQ(Pixel(image, 0, 0), (Bgr{0, 255, 0}));
    EXPECT_EQ(Pixel(image, 255, 0), (Bgr{255, 0, 255}));
}

TEST(Quantize, FewColoursStayExact) {
    const Image source = synthetic::FlatUi(320, 200);
    ASSERT_LE(DistinctColors(source), 256u);
    Image image = source.Clone();
    ConvertDepth(image, 8);
    ASSERT_EQ(image.bitsPerPixel(), 8);
    // One entry for each colour in use, with no spare or doubled entries.
    EXPECT_EQ(image.palette().size(), DistinctColors(source));
    EXPECT_TRUE(std::isinf(synthetic::Psnr(source, image)));
}

TEST(Quantize, ExactUpTo256ColoursThenReduced) {
    for (const int colors : {1, 2, 255, 256, 257, 4096}) {
        Image source(64, 64, 24);
        for (int i = 0; i < 64 * 64; ++i) {
            const int c = i % colors;
            // For c up to 255 the blue byte alone tells the colours apart. 256 becomes (0, 0, 64),
            // which differs from colour 0 only in red and is the first one too many for the
            // palette.
            SetPixel(source, i % 64, i / 64, {c & 0xFF, (c * 7) & 0xFF, c >> 8 << 6});
        }
        const Image image = QuantizeTo8(source);
        EXPECT_LE(image.palette().size(), 256u);
        const double psnr = synthetic::Psnr(source, image);
        if (colors <= 256) {
            EXPECT_TRUE(std::isinf(psnr)) << colors;
        } else {
            EXPECT_GT(psnr, 30.0) << colors;
        }
    }
}

TEST(Quantize, ScreenshotsKeepDetailAndTheResultIsRepeatable) {
    const Image source = synthetic::Screenshot(640, 400);
    ASSERT_GT(DistinctColors(source), 256u);
    const Image first = QuantizeTo8(source);
    EXPECT_LE(first.palette().size(), 256u);
    EXPECT_GT(synthetic::Psnr(source, first), 38.0);
    // The same picture has to give the same bytes and the same palette, so the reduction must not
    // depend on chance or timing.
    EXPECT_TRUE(SamePixels(first, QuantizeTo8(source)));
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x) ASSERT_LT(first.row(y)[x], first.palette().size());
}

// A screenshot's colours are counted one by one; the palette of an image of many colours is refined on cells of
// colours, and an image of more colours than the table holds is counted in cells. Each pixel still takes its own
// nearest entry.
TEST(Quantize, EveryPixelTakesItsNearestEntry) {
    const auto allDistinct = [](int width, int height) {
        Image image(width, height, 24);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) SetPixel(image, x, y, {x & 0xFF, (x >> 8) * 64 + y % 64, y / 64 * 32});
        return image;
    };
    Image manyColours = allDistinct(1024, 512);
    // Counted before the images are moved into the table below, which leaves these variables
    // empty.
    ASSERT_EQ(DistinctColors(manyColours), 1024u * 512u);
    Image refinedInCells = allDistinct(512, 256);
    ASSERT_EQ(DistinctColors(refinedInCells), 512u * 256u);
    const std::pair<const char*, Image> cases[] = {{"screenshot", synthetic::Screenshot(640, 400)},
                                                   {"refined in cells", std::move(refinedInCells)},
                                                   {"many colours", std::move(manyColours)}};
    for (const auto& [name, source] : cases) {
        SCOPED_TRACE(name);
        const Image image = QuantizeTo8(source);
        const std::vector<PaletteColor> palette(image.palette().begin(), image.palette().end());
        ASSERT_EQ(palette.size(), 256u);
        const auto distance = [](const Bgr& a, const PaletteColor& b) {
            return (a.b - b.blue) * (a.b - b.blue) + (a.g - b.green) * (a.g - b.green) + (a.r - b.red) * (a.r - b.red);
        };
        int wrong = 0;
        for (int y = 0; y < source.height(); ++y) {
            for (int x = 0; x < source.width(); ++x) {
                const std::uint8_t* p = source.row(y) + x * (source.bitsPerPixel() / 8);
                const Bgr c{p[0], p[1], p[2]};
                // Above the largest possible distance, 3 * 255 * 255 = 195075.
                int best = 1 << 30;
                for (const PaletteColor& entry : palette) best = std::min(best, distance(c, entry));
                // Compares distances and not indices, so that a pixel equally near to two entries
                // may take either. Counting the misses gives one message where an expectation in
                // the loop could give half a million.
                wrong += distance(c, palette[image.row(y)[x]]) != best;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// A start palette of more entries than the picture has colours: every colour keeps its own entry and the palette
// holds no more entries than colours.
TEST(Quantize, RefiningAStartPaletteLargerThanThePicturesColours) {
    // The fields run blue, green, red, so red has its 255 in third place.
    const PaletteColor black{0, 0, 0, 0}, white{255, 255, 255, 0}, red{0, 0, 255, 0}, grey{128, 128, 128, 0};
    struct Case {
        const char* name;
        std::vector<Bgr> pixels;
        std::vector<PaletteColor> start;
        int rounds;
    };
    const Case cases[] = {
        {"one white pixel", {{255, 255, 255}}, {black, white}, 12},
        {"white first in the start", {{255, 255, 255}}, {white, black}, 12},
        {"no rounds", {{255, 255, 255}}, {black, white, red}, 0},
        {"three colours, five entries",
         {{0, 0, 0}, {0, 0, 255}, {255, 255, 255}, {0, 0, 255}},
         {grey, red, white, black, grey},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image image(static_cast<int>(c.pixels.size()), 1, 24);
        for (std::size_t x = 0; x < c.pixels.size(); ++x) SetPixel(image, static_cast<int>(x), 0, c.pixels[x]);
        const ColorTable table(image, 1 << 16);
        const RefinedPalette refined = RefinePalette(table.colors(), c.start, c.rounds);
        // With no rounds the start palette may keep entries that no colour uses, as in the case
        // with three entries for one white pixel, so the size is checked only after refining.
        if (c.rounds > 0) {
            EXPECT_LE(refined.palette.size(), table.colors().size());
        }
        ASSERT_EQ(refined.entries.size(), table.colors().size());
        for (std::size_t i = 0; i < table.colors().size(); ++i) {
            ASSERT_LT(refined.entries[i], refined.palette.size());
            // There is room for each colour, so the entry has to match it exactly and not merely
            // be the nearest.
            EXPECT_EQ(refined.palette[refined.entries[i]], table.colors()[i].Mean());
        }
    }
}

TEST(Quantize, EveryDepthReducesToThePaletteAndBack) {
    const Image source = synthetic::Screenshot(120, 90);
    for (const int depth : {32, 24, 16}) {
        Image image = source.Clone();
        ConvertDepth(image, depth);
        // Taken after the first conversion, so that the ratio measures only what the palette loses
        // and not the rounding to 16 bits.
        const Image reference = image.Clone();
        ConvertDepth(image, 8);
        EXPECT_GT(synthetic::Psnr(reference, image), 35.0) << depth;
        ConvertDepth(image, 24);  // and the palette expands again
        EXPECT_EQ(image.bitsPerPixel(), 24);
        EXPECT_GT(synthetic::Psnr(reference, image), 35.0) << depth;
    }
}

TEST(Resize, SizeRules) {
    struct Case {
        int srcW, srcH, w, h;
        bool ok;
        int outW, outH;
    };
    // -1 asks for a side that follows from the other one: 320 wide from 1920 x 1080 gives 320 *
    // 1080 / 1920 = 180. Two of them keep the source size. Fractions are dropped, but a side is at
    // least 1, as with 3 * 10 / 1000. Anything below -1 is refused.
    const Case cases[] = {
        {1001, 501, 500, 250, true, 500, 250},   // percentage 50 worked out by the caller
        {1920, 1080, 320, -1, true, 320, 180},   // long side: landscape
        {600, 800, -1, 240, true, 180, 240},     // long side: portrait
        {500, 500, -1, 240, true, 240, 240},     // square
        {1920, 1080, 320, 240, true, 320, 240},  // fixed size ignores the aspect ratio
        {1920, 1080, -1, -1, true, 1920, 1080},
        {1920, 1080, 0, 0, true, 1, 1},  // rounds to nothing: one pixel
        {1000, 10, 3, -1, true, 3, 1},
        {10, 1000, -1, 3, true, 1, 3},
        {1920, 1080, 0, -1, true, 1, 1},
        {3, 2, 5, -1, true, 5, 3},  // 3.33 rounds down, 5 * 2 / 3
        {2, 3, -1, 5, true, 3, 5},
        {1920, 1080, -2, 100, false, 0, 0},
        {1920, 1080, 100, -50, false, 0, 0},
    };
    for (const Case& c : cases) {
        // Copies, because ResolveSize writes its answer over the request.
        int w = c.w, h = c.h;
        ASSERT_EQ(ResolveSize(c.srcW, c.srcH, w, h), c.ok) << c.srcW << "x" << c.srcH << " to " << c.w << "," << c.h;
        if (c.ok) {
            EXPECT_EQ(std::pair(w, h), std::pair(c.outW, c.outH)) << c.srcW << "x" << c.srcH;
        }
    }
}

TEST(Resize, ChangesTheImageOrFailsWithoutTouchingIt) {
    Image image = synthetic::Screenshot(1001, 501);
    ASSERT_TRUE(Resize(image, 500, 250));
    EXPECT_EQ(std::pair(image.width(), image.height()), std::pair(500, 250));
    // Works from the current 500 x 250, not the original size: 100 * 250 / 500 = 50.
    ASSERT_TRUE(Resize(image, 100, -1));
    EXPECT_EQ(std::pair(image.width(), image.height()), std::pair(100, 50));
    ASSERT_TRUE(Resize(image, 0, 0));
    EXPECT_EQ(std::pair(image.width(), image.height()), std::pair(1, 1));

    Image kept = synthetic::FlatUi(40, 30);
    const Image before = kept.Clone();
    EXPECT_FALSE(Resize(kept, -5, 10));
    // The first limit is the side, 65535 at most; the next call keeps within it but asks for 1.6
    // billion pixels.
    EXPECT_FALSE(Resize(kept, 70000, 10));
    EXPECT_FALSE(Resize(kept, 40000, 40000));  // over the byte limit
    EXPECT_TRUE(SamePixels(kept, before));
    Image empty;
    EXPECT_FALSE(Resize(empty, 10, 10));
}

TEST(Resize, KeepsTheDepthAndFlatColoursAtEverySize) {
    for (const int depth : {32, 24, 16, 8}) {
        // The sizes shrink both ways, stay the same, and with 300 x 5 enlarge one direction while
        // reducing the other.
        for (const auto& [w, h] : {std::pair{1, 1}, {7, 3}, {64, 48}, {300, 5}}) {
            Image image = Filled(64, 48, depth, {40, 200, 123});
            // Read after the conversion, since 16 bits cannot hold (40, 200, 123) exactly.
            const Bgr expected = Pixel(image, 0, 0);
            ASSERT_TRUE(Resize(image, w, h));
            EXPECT_EQ(image.bitsPerPixel(), depth);
            EXPECT_EQ(DistinctColors(image), 1u) << depth << " " << w << "x" << h;
            EXPECT_EQ(Pixel(image, w - 1, h - 1), expected) << depth << " " << w << "x" << h;
        }
    }
}

TEST(Resize, ReductionAveragesTheCoveredArea) {
    Image row(3, 1, 24);
    SetPixel(row, 0, 0, {0, 0, 0});
    SetPixel(row, 1, 0, {90, 90, 90});
    SetPixel(row, 2, 0, {180, 180, 180});
    ASSERT_TRUE(Resize(row, 2, 1));
    // Output pixel 0 covers source [0, 1.5), pixel 1 covers [1.5, 3).
    EXPECT_EQ(Pixel(row, 0, 0), (Bgr{30, 30, 30}));
    EXPECT_EQ(Pixel(row, 1, 0), (Bgr{150, 150, 150}));

    Image checker(64, 64, 32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) SetPixel(checker, x, y, (x + y) % 2 ? Bgr{255, 255, 255} : Bgr{0, 0, 0});
    ASSERT_TRUE(Resize(checker, 32, 32));
    EXPECT_EQ(DistinctColors(checker), 1u);
    // Two white and two black pixels average to 127.5, and the tolerance allows either rounding.
    EXPECT_NEAR(Pixel(checker, 5, 5).g, 128, 1);
}

TEST(Resize, OneBrightPixelAddsOnlyItsShareAtStrongReductions) {
    const Bgr white{255, 255, 255};
    Image row(1920, 1, 24);
    SetPixel(row, 768, 0, white);
    ASSERT_TRUE(Resize(row, 5, 1));
    // Output pixel 2 covers source [768, 1152): the white pixel is 1/384 of it.
    for (int x = 0; x < 5; ++x) EXPECT_EQ(Pixel(row, x, 0), x == 2 ? (Bgr{1, 1, 1}) : (Bgr{0, 0, 0})) << x;

    // Each row holds white pixels further apart than an output pixel is wide, one row for every offset, so a white
    // pixel sits once under every source position of every output pixel.
    for (const int width : {1280, 1920, 3840}) {
        for (int target = 1; target <= 10; ++target) {
            // Wider than an output pixel, so that at most one white pixel falls under it: 1280 to
            // 3 gives 428 against 426.67. Row y starts its white pixels at x = y, which covers all
            // offsets.
            const int spacing = width / target + 2;
            Image rows(width, spacing, 24);
            for (int y = 0; y < spacing; ++y)
                for (int x = y; x < width; x += spacing) SetPixel(rows, x, y, white);
            ASSERT_TRUE(Resize(rows, target, spacing));
            // The exact share, rounded up: from 1280 to 10 it is 2550 / 1280 = 1.99, so at most 2.
            const int share = 255 * target / width + 1;
            int brightest = 0;
            for (int y = 0; y < spacing; ++y)
                for (int x = 0; x < 3 * target; ++x) brightest = std::max<int>(brightest, rows.row(y)[x]);
            EXPECT_LE(brightest, share) << width << " to " << target;
        }
    }
}

TEST(Resize, StaysWithinTheSourceRangeAtAnyRatio) {
    // Random sizes from a fixed seed, many of them reductions beyond 1000:1 (thin pictures reach 65535:1 cheaply),
    // some enlargements. Pictures of one colour must keep it; noise, and pixels of one colour spread over another
    // (further apart than the reduction, so that one can be alone under an output pixel), must stay within the range
    // of each channel.
    std::mt19937 random(20261215);
    const auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    // Draws the ratio evenly on a logarithmic scale, from fourfold enlargement to 70000:1. An even
    // draw of the ratio itself would hardly ever give a small one.
    const auto target = [&](int src) {
        const double ratio =
            std::exp(std::uniform_real_distribution<double>(std::log(0.25), std::log(70000.0))(random));
        return static_cast<int>(std::clamp(std::lround(src / ratio), 1L, static_cast<long>(Image::kMaxSide)));
    };
    enum Content { kFlat, kNoise, kSpread };
    const char* const names[] = {"one colour", "noise", "spread pixels"};
    int beyond1000 = 0;
    for (int round = 0; round < 240; ++round) {
        int srcW = between(1, 300), srcH = between(1, 300);
        // The rounds take turns between wide and flat, tall and thin, and small pictures. The thin
        // ones reach extreme ratios with few pixels.
        if (round % 3 == 0) srcW = between(1000, Image::kMaxSide), srcH = between(1, 3);
        if (round % 3 == 1) srcW = between(1, 3), srcH = between(1000, Image::kMaxSide);
        const int dstW = target(srcW), dstH = target(srcH);
        beyond1000 += srcW > 1000 * dstW || srcH > 1000 * dstH;

        // Four rounds give one colour, noise, spread pixels and one colour again. That cycle of
        // four against the three shapes pairs each content with each shape within twelve rounds.
        const auto content = static_cast<Content>(round % 4 % 3);
        const Bgr a{between(0, 255), between(0, 255), between(0, 255)};
        // For one colour both limits below become equal, so the range check demands that very
        // colour.
        const Bgr b = content == kFlat ? a : Bgr{between(0, 255), between(0, 255), between(0, 255)};
        const int lo[3] = {std::min(a.b, b.b), std::min(a.g, b.g), std::min(a.r, b.r)};
        const int hi[3] = {std::max(a.b, b.b), std::max(a.g, b.g), std::max(a.r, b.r)};
        const int reduction = std::max(srcW / dstW, srcH / dstH);
        const int spacing = between(reduction + 1, 2 * reduction + 2);
        Image image(srcW, srcH, round % 2 ? 32 : 24);
        for (int y = 0; y < srcH; ++y)
            for (int x = 0; x < srcW; ++x) {
                if (content == kNoise) {
                    // Braces fix the order of the draws from left to right, which a function call
                    // would not, so the seed gives the same picture again.
                    SetPixel(image, x, y, {between(lo[0], hi[0]), between(lo[1], hi[1]), between(lo[2], hi[2])});
                } else {
                    SetPixel(image, x, y, (std::int64_t{y} * srcW + x) % spacing == 0 ? b : a);
                }
            }

        ASSERT_TRUE(Resize(image, dstW, dstH));
        int outside = 0;
        for (int y = 0; y < dstH; ++y)
            for (int x = 0; x < dstW; ++x) {
                const std::uint8_t* p = image.row(y) + x * (image.bitsPerPixel() / 8);
                // A filter with negative weights, or weights that do not add up to one, would show
                // here as values outside the range.
                for (int c = 0; c < 3; ++c) outside += p[c] < lo[c] || p[c] > hi[c];
            }
        EXPECT_EQ(outside, 0) << srcW << "x" << srcH << " to " << dstW << "x" << dstH << ", " << names[content];
    }
    // Makes sure the draw really produced strong reductions; without it, changed ranges could
    // empty this test unnoticed.
    EXPECT_GT(beyond1000, 40);
}

TEST(Resize, EnlargementInterpolatesBetweenPixelCentres) {
    Image row(2, 1, 24);
    SetPixel(row, 0, 0, {0, 0, 0});
    SetPixel(row, 1, 0, {200, 200, 200});
    ASSERT_TRUE(Resize(row, 4, 1));
    // The centres of the four output pixels fall at -0.25, 0.25, 0.75 and 1.25 of the source. The
    // outer two are held at the end pixels, and the inner two take a quarter and three quarters of
    // 200.
    EXPECT_EQ(Pixel(row, 0, 0).g, 0);
    EXPECT_EQ(Pixel(row, 1, 0).g, 50);
    EXPECT_EQ(Pixel(row, 2, 0).g, 150);
    EXPECT_EQ(Pixel(row, 3, 0).g, 200);
}

TEST(Resize, ScreenshotHalvedStaysClose) {
    // A box average of the picture halved with the picture's own 2 x 2 means.
    const Image source = synthetic::Screenshot(200, 120);
    Image half = source.Clone();
    ASSERT_TRUE(Resize(half, 100, 60));
    Image expected(100, 60, 24);
    const Image rgb = ToTrueColor(source, 24);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x)
            for (int c = 0; c < 3; ++c) {
                const int sum = rgb.row(2 * y)[6 * x + c] + rgb.row(2 * y)[6 * x + 3 + c] +
                                rgb.row(2 * y + 1)[6 * x + c] + rgb.row(2 * y + 1)[6 * x + 3 + c];
                // Adding 2 before dividing by 4 rounds to the nearest value.
                expected.row(y)[3 * x + c] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
    // 50 dB is a mean squared error of about 0.65, which leaves room for rounding differences of
    // one level but not for a shifted picture.
    EXPECT_GT(synthetic::Psnr(expected, half), 50.0);
}

}  // namespace
}  // namespace vistrel::imaging

// Written files read back by independent decoders and validators from Debian: ImageMagick (compare, identify),
// pngcheck, giftext and jpeginfo. Each test skips with a message when one of its tools is missing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>

#include <sys/wait.h>

#include "imaging/depth.h"
#include "imaging/writers.h"
#include "tests/imaging/synthetic.h"
#include "tests/support/scratch_folder.h"

namespace vistrel::imaging {
namespace {

namespace fs = std::filesystem;
using vistrel::testing_support::ScratchFolder;

// What a shell command left behind. The status is the raw wait status from pclose, not an exit
// code: zero means a clean exit with 0, other values need WIFEXITED and WEXITSTATUS, and -1 stays
// when the pipe could not be opened.
struct Output {
    int status = -1;
    std::string text;
};

// Runs the command through the shell with stderr folded into the text, because some tools, compare
// among them, print their result there. Paths must already be quoted.
Output RunTool(const std::string& command) {
    Output out;
    std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    // The pipe is drained to its end before pclose, or a tool with much output could be cut off
    // while still writing. Only the n bytes just read are appended, since the buffer is not
    // terminated.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.text.append(buffer, n);
    out.status = pclose(pipe);
    return out;
}

// Relies on the shell that popen starts, as "command -v" is a shell builtin. A failed popen gives
// -1 and so also counts as missing.
bool Have(const char* tool) {
    return RunTool(std::string("command -v ") + tool).status == 0;
}

// A macro rather than a function because GTEST_SKIP returns from the function it stands in: inside
// a helper it would leave only the helper and the test would run on.
#define REQUIRE_TOOLS(...)                                                                         \
    for (const char* tool : {__VA_ARGS__}) {                                                       \
        if (!Have(tool)) GTEST_SKIP() << tool << " is missing: install it to check written files"; \
    }

// Single quotes keep spaces and shell characters literal, so the path itself must not contain a
// single quote.
std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// The pixels the file must hold, as a PPM (a format written here without the library's writers).
fs::path Reference(const Image& image, const fs::path& path) {
    // Palette and 16 bpp images are brought to three bytes per pixel first, so one loop serves all
    // depths and the reference holds the colours after any reduction.
    const Image rgb = ToTrueColor(image, 24);
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << rgb.width() << ' ' << rgb.height() << "\n255\n";
    for (int y = 0; y < rgb.height(); ++y) {
        const std::uint8_t* row = rgb.row(y);
        for (int x = 0; x < rgb.width(); ++x) {
            // Rows store blue, green, red while PPM wants red first: pixel 2 occupies bytes 6 to 8
            // and is written as 8, 7, 6.
            const char pixel[3] = {static_cast<char>(row[3 * x + 2]), static_cast<char>(row[3 * x + 1]),
                                   static_cast<char>(row[3 * x])};
            out.write(pixel, 3);
        }
    }
    // Handing the path back lets a call be nested in a comparison. The stream is closed on return,
    // so the file is complete before the tool opens it.
    return path;
}

// ImageMagick's comparison of colour channels: the number of differing pixels, or PSNR in dB.
double CompareMetric(const char* metric, const fs::path& expected, const fs::path& file) {
    // The "null:" output discards the difference picture, leaving only the metric as text.
    const Output out = RunTool(std::string("compare -alpha off -metric ") + metric + " " + Quoted(expected) + " " +
                               Quoted(file) + " null:");
    EXPECT_NE(out.status, -1);
    // compare exits with 0 for similar images, 1 for different ones and 2 for an error, so a
    // difference is a valid result here.
    EXPECT_TRUE(WIFEXITED(out.status) && WEXITSTATUS(out.status) < 2) << out.text;
    if (out.text.rfind("inf", 0) == 0) return std::numeric_limits<double>::infinity();
    // Reads the leading number and ignores what follows. Text without a number gives 0, which
    // would pass for a perfect AE match, so the status check above must stay.
    return std::atof(out.text.c_str());
}

double DifferingPixels(const fs::path& expected, const fs::path& file) {
    return CompareMetric("AE", expected, file);
}

double Psnr(const fs::path& expected, const fs::path& file) {
    return CompareMetric("PSNR", expected, file);
}

// The text is compared whole by some callers, so a warning on stderr also makes those checks fail.
std::string Identify(const char* format, const fs::path& file) {
    return RunTool(std::string("identify -format '") + format + "' " + Quoted(file)).text;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Conversion happens in place on the parameter, so callers that need the original afterwards pass
// a Clone().
Image AtDepth(Image image, int depth) {
    ConvertDepth(image, depth);
    return image;
}

TEST(BmpFiles, HoldEveryPixelAtEveryDepth) {
    REQUIRE_TOOLS("compare", "identify");
    ScratchFolder dir;
    for (const int depth : {32, 24, 16, 8}) {
        SCOPED_TRACE(depth);
        // An odd width exercises row padding, as BMP rows fill up to a multiple of 4 bytes: 131
        // pixels take 393 bytes at 24 bpp, stored as 396, and 131 at 8 bpp, stored as 132.
        const Image image = AtDepth(synthetic::Screenshot(131, 67), depth);
        const fs::path file = dir / (std::to_string(depth) + ".bmp");
        ASSERT_TRUE(WriteBmp(file, image));
        EXPECT_EQ(DifferingPixels(Reference(image, dir / "expected.ppm"), file), 0);
        // Opaque must hold at 32 bpp too: the fourth byte of a pixel must not be read as
        // transparency.
        EXPECT_EQ(Identify("%w %h %[opaque]", file), "131 67 true");
    }
}

TEST(PngFiles, HoldEveryPixelPlainAndInterlaced) {
    REQUIRE_TOOLS("compare", "identify", "pngcheck");
    ScratchFolder dir;
    for (const int depth : {32, 24, 16, 8}) {
        for (const bool interlaced : {false, true}) {
            // 1 × 1 and 3 × 2 leave Adam7 passes empty.
            for (const auto& [w, h] : {std::pair{131, 67}, {1, 1}, {3, 2}}) {
                SCOPED_TRACE(std::to_string(depth) + (interlaced ? " Adam7 " : " plain ") + std::to_string(w));
                const Image image = AtDepth(synthetic::Screenshot(w, h), depth);
                const fs::path file = dir / "out.png";
                PngOptions options;
                options.interlaced = interlaced;
                ASSERT_TRUE(WritePng(file, image, options));
                const Output check = RunTool("pngcheck -v " + Quoted(file));
                EXPECT_EQ(check.status, 0) << check.text;
                // The leading comma matters: "interlaced" alone would also be found in
                // "non-interlaced".
                EXPECT_TRUE(Contains(check.text, interlaced ? ", interlaced" : ", non-interlaced")) << check.text;
                EXPECT_TRUE(Contains(check.text, depth == 8 ? "8-bit palette" : "24-bit RGB")) << check.text;
                EXPECT_FALSE(Contains(check.text, "tRNS")) << check.text;
                EXPECT_EQ(DifferingPixels(Reference(image, dir / "expected.ppm"), file), 0);
                EXPECT_EQ(Identify("%[opaque]", file), "true");
            }
        }
    }
}

TEST(PngFiles, CarryTheTransparentAndBackgroundColours) {
    REQUIRE_TOOLS("pngcheck");
    ScratchFolder dir;
    const fs::path file = dir / "out.png";
    const Image image = synthetic::FlatUi(200, 120);  // white client areas, 7 colours
    PngOptions options;
    options.transparent = 0xFFFFFF;
    options.background = 0xFF0000;  // COLORREF: blue

    ASSERT_TRUE(WritePng(file, image, options));
    std::string text = RunTool("pngcheck -vp " + Quoted(file)).text;
    EXPECT_TRUE(Contains(text, "tRNS at")) << text;
    // PNG stores these samples in 16 bits even for 8-bit images, so 255 shows as 0x00ff.
    EXPECT_TRUE(Contains(text, "red = 0x00ff, green = 0x00ff, blue = 0x00ff")) << text;
    EXPECT_TRUE(Contains(text, "bKGD at")) << text;
    EXPECT_TRUE(Contains(text, "red = 0x0000, green = 0x0000, blue = 0x00ff")) << text;

    // A 16 bpp image holds 5-5-5 colours: grey 128 became 132, and so does its transparent colour.
    options.transparent = 0x808080;
    // Five bits hold 128 as 16, which widens to 16 * 8 + 16 / 4 = 132, or 0x84. Left at 128, the
    // transparent colour would match no pixel.
    ASSERT_TRUE(WritePng(file, AtDepth(image.Clone(), 16), options));
    text = RunTool("pngcheck -vp " + Quoted(file)).text;
    EXPECT_TRUE(Contains(text, "red = 0x0084, green = 0x0084, blue = 0x0084")) << text;

    // A palette file marks the entry of that colour, and adds the background colour to the palette.
    options.transparent = 0xFFFFFF;
    const Image indexed = AtDepth(image.Clone(), 8);
    ASSERT_TRUE(WritePng(file, indexed, options));
    text = RunTool("pngcheck -vp " + Quoted(file)).text;
    // The index is looked up rather than assumed, so the test does not depend on the palette order
    // chosen by the conversion.
    int white = -1;
    for (std::size_t i = 0; i < indexed.palette().size(); ++i) {
        const PaletteColor c = indexed.palette()[i];
        if (c.red == 255 && c.green == 255 && c.blue == 255) white = static_cast<int>(i);
    }
    ASSERT_GE(white, 0);
    // In a palette file tRNS lists an alpha value per index, and 0 makes that entry fully
    // transparent.
    EXPECT_TRUE(Contains(text, std::to_string(white) + ":    0 = 0x00")) << text;
    // Blue is appended after the existing entries: with n of them, numbered 0 to n - 1, its index
    // is n.
    EXPECT_TRUE(Contains(text, "index = " + std::to_string(indexed.palette().size()))) << text;
    EXPECT_TRUE(Contains(text, ":  (  0,  0,255)")) << text;

    // No pixel of the transparent colour: nothing transparent in a palette file.
    options.transparent = 0x010203;
    ASSERT_TRUE(WritePng(file, indexed, options));
    text = RunTool("pngcheck -vp " + Quoted(file)).text;
    EXPECT_FALSE(Contains(text, "tRNS")) << text;
}

TEST(GifFiles, HoldEveryPixelOfFewColourImages) {
    REQUIRE_TOOLS("compare", "giftext");
    ScratchFolder dir;
    for (const bool interlaced : {false, true}) {
        for (const int depth : {32, 8}) {
            SCOPED_TRACE(std::to_string(depth) + (interlaced ? " interlaced" : " plain"));
            // At 32 bpp the writer has to build a palette itself, at 8 bpp it is given one. With
            // 131 rows the four interlace passes differ in length: 17, 16, 33 and 65 rows.
            const Image image = AtDepth(synthetic::FlatUi(257, 131), depth);
            const fs::path file = dir / "out.gif";
            GifOptions options;
            options.interlaced = interlaced;
            ASSERT_TRUE(WriteGif(file, image, options));
            const Output info = RunTool("giftext " + Quoted(file));
            EXPECT_EQ(info.status, 0) << info.text;
            EXPECT_TRUE(Contains(info.text, interlaced ? "Image is Interlaced" : "Image is Non Interlaced"));
            EXPECT_FALSE(Contains(info.text, "Transparency on")) << info.text;
            EXPECT_EQ(DifferingPixels(Reference(image, dir / "expected.ppm"), file), 0);
        }
    }
}

TEST(GifFiles, QuantiseTrueColourWell) {
    REQUIRE_TOOLS("compare");
    ScratchFolder dir;
    const Image image = synthetic::Screenshot(320, 200);
    const fs::path file = dir / "out.gif";
    ASSERT_TRUE(WriteGif(file, image));
    // 38 dB corresponds to a mean squared error of about 10, or roughly 3 levels out of 255 per
    // channel.
    EXPECT_GT(Psnr(Reference(image, dir / "expected.ppm"), file), 38.0);
}

TEST(GifFiles, CarryTheTransparentAndBackgroundColours) {
    REQUIRE_TOOLS("giftext");
    ScratchFolder dir;
    const fs::path file = dir / "out.gif";
    const Image image = AtDepth(synthetic::FlatUi(200, 120), 8);
    int white = -1;
    for (std::size_t i = 0; i < image.palette().size(); ++i) {
        const PaletteColor c = image.palette()[i];
        if (c.red == 255 && c.green == 255 && c.blue == 255) white = static_cast<int>(i);
    }
    ASSERT_GE(white, 0);

    GifOptions options;
    options.transparent = 0xFFFFFF;
    options.background = 0xFFFFFF;
    ASSERT_TRUE(WriteGif(file, image, options));
    std::string text = RunTool("giftext -c " + Quoted(file)).text;
    EXPECT_TRUE(Contains(text, "Transparency on: yes")) << text;
    EXPECT_TRUE(Contains(text, "Transparent Index: " + std::to_string(white))) << text;
    // The trailing comma keeps index 1 from matching 10. Transparent and background share one
    // entry here, as both are white.
    EXPECT_TRUE(Contains(text, "BackGround = " + std::to_string(white) + ",")) << text;

    // A background colour that the picture lacks joins the palette; a missing transparent colour marks nothing.
    options.transparent = 0x010203;
    options.background = 0x123456;
    ASSERT_TRUE(WriteGif(file, image, options));
    text = RunTool("giftext -c " + Quoted(file)).text;
    EXPECT_FALSE(Contains(text, "Transparency on")) << text;
    const std::string added = std::to_string(image.palette().size());
    EXPECT_TRUE(Contains(text, "BackGround = " + added + ",")) << text;
    // COLORREF keeps red in the low byte, so 0x123456 is red 56, green 34, blue 12 in hex.
    EXPECT_TRUE(Contains(text, added + ": 56h 34h 12h")) << text;
}

TEST(JpegFiles, QualityProgressionAndFidelity) {
    REQUIRE_TOOLS("compare", "identify", "jpeginfo");
    ScratchFolder dir;
    const Image image = synthetic::Screenshot(320, 200);
    const fs::path expected = Reference(image, dir / "expected.ppm");
    struct Case {
        int quality;
        bool progressive;
        int depth;
        const char* estimatedQuality;
        double minimumPsnr;
    };
    // Qualities outside 1 to 100 are expected to be clamped: 150 must come out as 100 and 0 as 1.
    // The PSNR floor drops with the quality.
    const Case cases[] = {
        {85, false, 32, "85", 33.0},  {85, true, 24, "85", 33.0}, {100, false, 32, "100", 45.0},
        {150, true, 32, "100", 45.0}, {0, false, 32, "1", 15.0},  {50, false, 32, "50", 30.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quality);
        const fs::path file = dir / "out.jpg";
        ASSERT_TRUE(WriteJpeg(file, AtDepth(image.Clone(), c.depth), c.quality, c.progressive));
        const Output info = RunTool("jpeginfo -c " + Quoted(file));
        EXPECT_TRUE(Contains(info.text, "OK")) << info.text;
        EXPECT_TRUE(Contains(info.text, c.progressive ? " P " : " N ")) << info.text;
        // ImageMagick estimates the quality from the file's quantisation tables, so this checks
        // the tables actually written.
        EXPECT_EQ(Identify("%Q", file), c.estimatedQuality);
        EXPECT_GT(Psnr(expected, file), c.minimumPsnr);
    }
    // Reduced depths are encoded as true colour.
    for (const int depth : {16, 8}) {
        const Image reduced = AtDepth(image.Clone(), depth);
        const fs::path file = dir / "reduced.jpg";
        ASSERT_TRUE(WriteJpeg(file, reduced, 90, false));
        EXPECT_EQ(Identify("%[colorspace] %[channels]", file), "sRGB srgb") << depth;
        // The reference comes from the reduced image, not the original, so colours lost in the
        // depth conversion are not charged to the encoder.
        EXPECT_GT(Psnr(Reference(reduced, dir / "reduced.ppm"), file), 35.0) << depth;
    }
}

}  // namespace
}  // namespace vistrel::imaging

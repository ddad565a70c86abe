/*
 * Checks how the flags and colours of a save request become encoder options. A request is passed
 * through the GIF and the PNG conversion, and both must give the same result, while JPEG has only
 * its progressive flag to read. A flag counts when it is exactly 1, and a background colour needs
 * the transparent colour to be on as well.
 */
#include "capture/output/save_options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vistrel {
namespace {

// The two colours are set even when their flags are off, so a case with an empty result shows that
// the flag decides and not the colour.
SaveRequest EncoderRequest(std::int32_t transparentOn, std::int32_t backgroundOn, std::int32_t progressive) {
    SaveRequest r;
    r.transparentOn = transparentOn;
    r.transparentColor = 0x00FFFFFF;
    r.backgroundOn = backgroundOn;
    r.backgroundColor = 0x00123456;
    r.progressive = progressive;
    return r;
}

struct OptionsCase {
    std::string name;
    SaveRequest request;
    bool interlaced;
    std::optional<imaging::ColorRef> transparent;
    std::optional<imaging::ColorRef> background;
};

TEST(SaveOptions, FlagsCountOnlyWhenExactlyOne) {
    const std::optional<imaging::ColorRef> none;
    // In the last case the background flag is a valid 1, but transparentOn is -1 and so off, which
    // drops the background too.
    const OptionsCase cases[] = {
        {"all off", EncoderRequest(0, 0, 0), false, none, none},
        {"background without transparent colour", EncoderRequest(0, 1, 0), false, none, none},
        {"transparent, interlaced", EncoderRequest(1, 0, 1), true, 0xFFFFFF, none},
        {"transparent, background, interlaced", EncoderRequest(1, 1, 1), true, 0xFFFFFF, 0x123456},
        {"flags of 2 are off", EncoderRequest(2, 2, 2), false, none, none},
        {"flags of -1 are off", EncoderRequest(-1, 1, -1), false, none, none},
    };
    for (const OptionsCase& c : cases) {
        SCOPED_TRACE(c.name);
        const imaging::GifOptions gif = GifOptionsFor(c.request);
        EXPECT_EQ(gif.interlaced, c.interlaced);
        EXPECT_EQ(gif.transparent, c.transparent);
        EXPECT_EQ(gif.background, c.background);
        const imaging::PngOptions png = PngOptionsFor(c.request);
        EXPECT_EQ(png.interlaced, c.interlaced);
        EXPECT_EQ(png.transparent, c.transparent);
        EXPECT_EQ(png.background, c.background);
    }
}

TEST(SaveOptions, ColoursLoseBitsAboveTheColourReference) {
    SaveRequest r = EncoderRequest(1, 1, 0);
    // Only the low 24 bits remain: 0xFF00FF00 becomes 0x00FF00, and 0x01000080 becomes 0x000080.
    r.transparentColor = static_cast<std::int32_t>(0xFF00FF00u);
    r.backgroundColor = 0x01000080;
    EXPECT_EQ(PngOptionsFor(r).transparent, 0x0000FF00u);
    EXPECT_EQ(GifOptionsFor(r).background, 0x00000080u);
}

TEST(SaveOptions, JpegProgressiveOnlyForOne) {
    SaveRequest r;
    r.jpegQuality = 100;
    // The first pair names its type and thereby fixes the element type for the bare braces after
    // it.
    for (const auto& [field, expected] : {std::pair{0, false}, {1, true}, {2, false}, {-1, false}}) {
        r.progressive = field;
        EXPECT_EQ(JpegProgressive(r), expected) << field;
    }
}

}  // namespace
}  // namespace vistrel

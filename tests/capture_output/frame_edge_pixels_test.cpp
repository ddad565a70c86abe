#include "capture/output/frame_edge_pixels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vistrel {
namespace {

constexpr std::uint32_t kBlueRef = 0xFF0000;  // colour reference 0x00BBGGRR
constexpr ScreenPixel kBlue = 0x0000FF;       // screen pixel 0x00RRGGBB
constexpr ScreenPixel kRed = 0xFF0000;
constexpr ScreenPixel kWhite = 0xFFFFFF;
constexpr ScreenPixel kBoard = 0x204060;

std::vector<bool> Framed(const std::vector<ScreenPixel>& line) {
    return FramedPixels(line, kBlueRef);
}

TEST(FrameEdgePixels, ColourMatchesWithinTheShiftsOfOverlayAndCompositor) {
    struct Case {
        ScreenPixel pixel;
        bool framed;
    };
    const Case cases[] = {
        {kBlue, true},     {0x0000FB, true},  // 4 levels darker
        {0x0000FA, false},                    // 5
        {0x040404, false},                    // black under a near-blue overlay is not the frame
        {0x0404FB, true},  {kRed, false},     // the colour reference's red byte is the pixel's blue: not swapped
        {kWhite, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Framed({c.pixel}), std::vector<bool>{c.framed}) << std::hex << c.pixel;
    }
}

TEST(FrameEdgePixels, EdgeShowsAlongMoreThanHalfOfItsLength) {
    EXPECT_TRUE(EdgeShows(Framed({kBlue, kBlue, kWhite})));
    EXPECT_FALSE(EdgeShows(Framed({kBlue, kBlue, kWhite, kWhite})));
    EXPECT_FALSE(EdgeShows(Framed({})));
}

TEST(FrameEdgePixels, EdgeIsGoneOnceAPixelItColouredHasLostTheColour) {
    struct Case {
        std::string name;
        std::vector<ScreenPixel> shown, now;
        bool gone;
    };
    const Case cases[] = {
        {"still there", {kBlue, kBlue, kBlue}, {kBlue, 0x0101FE, kBlue}, false},
        {"gone from a part in other colours", {kBlue, kBlue, kBlue}, {kWhite, kBoard, kWhite}, true},
        {"gone from a part partly in its own colour", {kBlue, kBlue, kBlue}, {kBlue, kBlue, kWhite}, true},
        {"over its own colour only", {kBlue, kBlue}, {kBlue, kBlue}, false},
        // A pixel that something else covered tells nothing, whatever it shows later.
        {"covered pixel changes", {kBlue, kBlue, kRed}, {kBlue, kBlue, kWhite}, false},
        {"screen not read", {kBlue, kBlue}, {}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EdgeGone(Framed(c.shown), Framed(c.now)), c.gone) << c.name;
    }
}

}  // namespace
}  // namespace vistrel

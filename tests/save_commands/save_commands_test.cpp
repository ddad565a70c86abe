/*
 * Checks the two steps from a menu command to a save. SaveCommandFor turns a command number and
 * the stored kind bits into an area and a list of kinds, and FillSaveRequest then builds the
 * request for one kind from the encoder options, the size settings and a menu scale. Both are
 * called with plain values, so nothing is captured or written.
 */
#include "capture/output/save_commands.h"

#include <gtest/gtest.h>

#include "capture/settings/my_setting.h"

namespace vistrel {
namespace {

TEST(SaveCommands, AreaAndKindsOfEachCommand) {
    struct Case {
        int command;
        int kindSetting;
        bool wholeScreen;
        std::vector<int> kinds;
    };
    // The first four rows take their kinds from the setting: 0x10001 gives BMP and clipboard, and
    // 69905 is 0x11111, five bits for five kinds. The later rows name their own kind and ignore
    // it, so 2002 gives BMP although 16 selects JPEG for 40013.
    const Case cases[] = {
        {2000, 0x10001, false, {kSaveBmp, kSaveClipboard}},
        {40004, 0x10001, false, {kSaveBmp, kSaveClipboard}},
        {2001, 69905, true, {kSaveBmp, kSaveJpeg, kSaveGif, kSavePng, kSaveClipboard}},
        {40013, 16, true, {kSaveJpeg}},
        {2002, 16, false, {kSaveBmp}},
        {40064, 16, true, {kSaveBmp}},
        {2005, 1, true, {kSaveJpeg}},
        {40061, 1, false, {kSaveJpeg}},
        {2006, 1, false, {kSaveGif}},
        {40066, 1, true, {kSaveGif}},
        {2009, 1, true, {kSavePng}},
        {40063, 1, false, {kSavePng}},
        {2010, 1, false, {kSaveClipboard}},
        {40014, 1, true, {kSaveClipboard}},
    };
    for (const Case& c : cases) {
        const auto save = SaveCommandFor(c.command, c.kindSetting);
        ASSERT_TRUE(save) << c.command;
        EXPECT_EQ(save->wholeScreen, c.wholeScreen) << c.command;
        EXPECT_EQ(save->kinds, c.kinds) << c.command;
    }
    // Numbers next to or between the save commands give an empty result, so a caller has to test
    // it before use.
    for (int other : {1999, 2012, 2013, 40001, 40107, 40109, 40002}) EXPECT_FALSE(SaveCommandFor(other, 16)) << other;
}

TEST(SaveCommands, RequestsCarryTheirFormatsOptionsOnly) {
    EncoderOptions e;
    e.bmpColorCount = 24;
    e.jpgColorCount = 16;
    e.jpgQuality = 77;
    e.jpgProgression = 2;
    e.gifInterlacing = 1;
    e.gifTrnsColorFlag = 1;
    e.gifTrnsColor = 0x123456;
    e.gifBackColorFlag = 1;
    e.gifBackColor = 0x654321;
    e.pngColorCount = 8;
    e.pngInterlacing = 1;
    e.pngTrnsColorFlag = 0;
    e.pngTrnsColor = 0xFFFFFF;
    const SaveSizeSettings size{0x11, 50, 320, 240};

    // With -1 the menu sets no scale, and the size settings go into the request as they are. The
    // JPEG quality stays 0 here although the options hold 77.
    const SaveRequest bmp = FillSaveRequest(kSaveBmp, e, size, -1);
    EXPECT_EQ(bmp.colorDepth, 24);
    EXPECT_EQ(bmp.jpegQuality, 0);
    EXPECT_EQ(bmp.sizeMode, 0x11);
    EXPECT_EQ(bmp.width, 320);
    EXPECT_EQ(bmp.height, 240);

    const SaveRequest jpg = FillSaveRequest(kSaveJpeg, e, size, -1);
    EXPECT_EQ(jpg.colorDepth, 16);
    EXPECT_EQ(jpg.jpegQuality, 77);
    EXPECT_EQ(jpg.progressive, 2);  // passed on as read; only exactly 1 means progressive

    const SaveRequest gif = FillSaveRequest(kSaveGif, e, size, -1);
    EXPECT_EQ(gif.colorDepth, 0);
    EXPECT_EQ(gif.transparentColor, 0x123456);
    EXPECT_EQ(gif.backgroundColor, 0x654321);
    // Interlacing travels in the same field as JPEG progression.
    EXPECT_EQ(gif.progressive, 1);

    const SaveRequest png = FillSaveRequest(kSavePng, e, size, -1);
    EXPECT_EQ(png.colorDepth, 8);
    EXPECT_EQ(png.transparentOn, 0);

    const SaveRequest clip = FillSaveRequest(kSaveClipboard, e, size, -1);
    EXPECT_EQ(clip.colorDepth, 0);
    EXPECT_EQ(clip.scale, 50);
}

TEST(SaveCommands, MenuScaleOverridesTheSavingSize) {
    // A menu scale of 50 replaces the stored 100 and also the mode 0x11, and the fixed width and
    // height are cleared so they cannot compete with it.
    const SaveRequest r = FillSaveRequest(kSavePng, EncoderOptions{}, SaveSizeSettings{0x11, 100, 320, 240}, 50);
    EXPECT_EQ(r.sizeMode, kSizePercent);
    EXPECT_EQ(r.scale, 50);
    EXPECT_EQ(r.width, 0);
    EXPECT_EQ(r.height, 0);
}

}  // namespace
}  // namespace vistrel

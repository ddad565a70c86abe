// What the settings dialog's exchanged controls show for stored settings.
#include "setting/values_from_settings.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "settings/key_codes.h"
#include "settings/settings_schema.h"

namespace vistrel {
namespace {

// The defaults reach the controls from the schema alone.
TEST(ValuesFromSettings, DefaultsShowAsTheSettingsDefaults) {
    const SettingValues v = ValuesFromSettings(DefaultSettings(L"C:\\docs\\VistrelImage\\"));
    EXPECT_EQ(v.saveFolder, L"C:\\docs\\VistrelImage\\");
    EXPECT_EQ(v.dirFormat, L"%Y-%m-%d");
    EXPECT_EQ(v.fileFormat, L"%n4");
    EXPECT_EQ((std::array{v.kindBmp, v.kindJpg, v.kindGif, v.kindPng, v.kindClipboard}), (std::array{0, 1, 0, 0, 0}));
    EXPECT_EQ((std::array{v.width, v.height, v.scale, v.sizeMode, v.waitTime}), (std::array{320, 240, 100, 0, 350}));
    EXPECT_EQ((std::array{v.jpgQualitySlider, v.jpgQuality, v.lineBoldSlider, v.lineBold, v.keyStepSlider, v.keyStep}),
              (std::array{100, 100, 3, 3, 1, 1}));
    EXPECT_EQ((std::array{v.bmpColors, v.jpgColors, v.pngColors, v.stillImage, v.cursor, v.outputLog}),
              (std::array{0, 0, 0, 0, 0, 0}));
    constexpr std::uint8_t kCtrl = hotkey_flag::kControl, kCtrlShift = hotkey_flag::kControl | hotkey_flag::kShift;
    EXPECT_EQ((std::array{v.modeHotKey, v.modeWindowsKey, v.openDirKey, v.saveAllKey, v.copyKey}),
              (std::array<int, 5>{HotKeyValue('E', kCtrlShift), 0, HotKeyValue('D', kCtrl),
                                  HotKeyValue('S', kCtrlShift), HotKeyValue('C', kCtrl)}));
}

struct Case {
    const char* what;
    std::function<void(StoredSettings&)> stored;
    std::function<void(SettingValues&)> shown;
};

TEST(ValuesFromSettings, EachSettingReachesItsControl) {
    const Case cases[] = {
        {"Kind 4097: BMP and PNG", [](StoredSettings& s) { s.kind = 0x1001; },
         [](SettingValues& v) { v.kindBmp = 1, v.kindJpg = 0, v.kindPng = 1; }},
        {"Kind 0: no format", [](StoredSettings& s) { s.kind = 0; }, [](SettingValues& v) { v.kindJpg = 0; }},
        {"Kind with every bit", [](StoredSettings& s) { s.kind = 0x11111; },
         [](SettingValues& v) { v.kindBmp = v.kindJpg = v.kindGif = v.kindPng = v.kindClipboard = 1; }},
        {"size mode 18: scale and long side", [](StoredSettings& s) { s.sizeMode = 18; },
         [](SettingValues& v) { v.sizeMode = 2, v.longSide = 1; }},
        {"size mode 3: the given size wins", [](StoredSettings& s) { s.sizeMode = 3; },
         [](SettingValues& v) { v.sizeMode = 1; }},
        {"size mode 16: as captured, long side", [](StoredSettings& s) { s.sizeMode = 16; },
         [](SettingValues& v) { v.longSide = 1; }},
        {"size numbers", [](StoredSettings& s) { s.imgWidth = 1280, s.imgHeight = 0, s.imgScale = 999; },
         [](SettingValues& v) { v.width = 1280, v.height = 0, v.scale = 999; }},
        {"colour depths",
         [](StoredSettings& s) {
             s.encoder.bmpColorCount = 8, s.encoder.jpgColorCount = 24, s.encoder.pngColorCount = 16;
         },
         [](SettingValues& v) { v.bmpColors = 3, v.jpgColors = 1, v.pngColors = 2; }},
        {"odd colour depths show 32 bits",
         [](StoredSettings& s) {
             s.encoder.bmpColorCount = 4, s.encoder.jpgColorCount = 0, s.encoder.pngColorCount = -24;
         },
         [](SettingValues&) {}},
        {"JPEG quality", [](StoredSettings& s) { s.encoder.jpgQuality = 37; },
         [](SettingValues& v) { v.jpgQualitySlider = v.jpgQuality = 37; }},
        {"switches that show 1 only",
         [](StoredSettings& s) {
             s.encoder.jpgProgression = s.encoder.gifInterlacing = s.encoder.pngInterlacing = 2;
             s.cursorCaptureMode = s.savedOff = s.dClickOff = s.dClickCapture = s.outputLogFlag = 2;
         },
         [](SettingValues&) {}},
        {"switches on",
         [](StoredSettings& s) {
             s.encoder.jpgProgression = s.encoder.gifInterlacing = s.encoder.pngInterlacing = 1;
             s.cursorCaptureMode = s.savedOff = s.dClickOff = s.dClickCapture = s.outputLogFlag = 1;
         },
         [](SettingValues& v) {
             v.jpgProgressive = v.gifInterlace = v.pngInterlace = 1;
             v.cursor = v.offOnSave = v.offOnDclick = v.dclickCapture = v.outputLog = 1;
         }},
        {"still image keeps its value", [](StoredSettings& s) { s.stillImageMode = 2; },
         [](SettingValues& v) { v.stillImage = 2; }},
        {"line width and key step unclamped", [](StoredSettings& s) { s.lineBold = 0, s.keyDown = 25; },
         [](SettingValues& v) { v.lineBoldSlider = v.lineBold = 0, v.keyStepSlider = v.keyStep = 25; }},
        {"texts", [](StoredSettings& s) { s.imageFolder = L"D:\\shots", s.dirFormat = L"", s.fileFormat = L"%n9_%H"; },
         [](SettingValues& v) { v.saveFolder = L"D:\\shots", v.dirFormat = L"", v.fileFormat = L"%n9_%H"; }},
        {"wait time", [](StoredSettings& s) { s.waitTime = 0; }, [](SettingValues& v) { v.waitTime = 0; }},
        {"mode hotkey with the Windows key, which its field cannot show",
         [](StoredSettings& s) { s.hotKey = 'Q', s.hotKeyModifiers = modifier::kWin | modifier::kAlt; },
         [](SettingValues& v) {
             v.modeHotKey = HotKeyValue('Q', hotkey_flag::kAlt), v.modeWindowsKey = modifier::kWin;
         }},
        {"accelerator flags without the virtual-key flag; no key",
         [](StoredSettings& s) {
             s.accel[kAccelSave].virt = accel_flag::kShift, s.accel[kAccelPng] = {0, 0};
         },
         [](SettingValues& v) { v.saveKey = HotKeyValue('S', hotkey_flag::kShift), v.pngKey = 0; }},
        // Hand edits or another version's file: shown within the field's span, so that no take refuses them.
        {"numbers above their spans",
         [](StoredSettings& s) {
             s.imgWidth = 70000, s.imgHeight = 10000, s.imgScale = 1000, s.waitTime = 10000;
             s.encoder.jpgQuality = 150;
         },
         [](SettingValues& v) {
             v.width = v.height = 9999, v.scale = 999, v.waitTime = 9999, v.jpgQualitySlider = v.jpgQuality = 100;
         }},
        {"numbers below their spans",
         [](StoredSettings& s) {
             s.imgWidth = -1, s.imgHeight = -5, s.imgScale = 0, s.waitTime = -20, s.encoder.jpgQuality = 0;
         },
         [](SettingValues& v) {
             v.width = v.height = 0, v.scale = 1, v.waitTime = 0, v.jpgQualitySlider = v.jpgQuality = 1;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoredSettings stored = DefaultSettings(L"C:\\docs\\VistrelImage\\");
        SettingValues expected = ValuesFromSettings(stored);
        c.stored(stored);
        c.shown(expected);
        EXPECT_EQ(ValuesFromSettings(stored), expected);
    }
}

}  // namespace
}  // namespace vistrel

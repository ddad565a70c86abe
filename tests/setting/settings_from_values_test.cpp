// What Apply stores from the dialog's values, and what restore defaults puts into them.
#include "setting/settings_from_values.h"

#include <gtest/gtest.h>

#include "setting/restored_values.h"
#include "setting/values_from_settings.h"
#include "settings/key_codes.h"
#include "settings/settings_schema.h"

namespace vistrel {
namespace {

// Settings off their defaults everywhere the exchanged values reach.
StoredSettings Changed() {
    StoredSettings s = DefaultSettings(L"C:\\docs\\VistrelImage\\");
    s.imageFolder = L"D:\\shots";
    s.dirFormat = L"%Y%m";
    s.fileFormat = L"cap_%n3";
    s.kind = 0x11001;
    s.sizeMode = 0x12;
    s.imgWidth = 800, s.imgHeight = 0, s.imgScale = 150;
    s.encoder.bmpColorCount = 8, s.encoder.jpgColorCount = 24, s.encoder.pngColorCount = 16;
    s.encoder.jpgQuality = 42;
    s.encoder.jpgProgression = s.encoder.gifInterlacing = s.encoder.pngInterlacing = 1;
    s.lineBold = 7, s.keyDown = 4, s.waitTime = 1200;
    s.stillImageMode = s.cursorCaptureMode = s.savedOff = s.dClickOff = s.dClickCapture = s.outputLogFlag = 1;
    return s;
}

TEST(SettingsFromValues, ValuesShownGoBackUnchanged) {
    for (const StoredSettings& original : {DefaultSettings(L"C:\\docs\\VistrelImage\\"), Changed()}) {
        StoredSettings copy = DefaultSettings(L"");
        copy.nowFileNo = 41;
        CopyValuesIntoSettings(ValuesFromSettings(original), copy);
        EXPECT_EQ(ValuesFromSettings(copy), ValuesFromSettings(original));
        EXPECT_EQ(copy.kind, original.kind);
        EXPECT_EQ(copy.sizeMode, original.sizeMode);
        EXPECT_EQ(copy.encoder.jpgColorCount, original.encoder.jpgColorCount);
        EXPECT_EQ(copy.nowFileNo, 41) << "not a value of the dialog";
    }
}

TEST(SettingsFromValues, SlidersAndOddValues) {
    SettingValues v;
    v.jpgQualitySlider = 55, v.jpgQuality = 99;  // the number beside a slider only mirrors it
    v.lineBoldSlider = 9, v.keyStepSlider = 2;
    v.bmpColors = -1;                                                        // no item
    v.stillImage = 2;                                                        // indeterminate
    v.sizeMode = -1;                                                         // no radio button
    v.modeHotKey = HotKeyValue('Q', hotkey_flag::kAlt | hotkey_flag::kExt);  // the extended-key flag is not stored
    v.modeWindowsKey = modifier::kWin;
    v.saveKey = HotKeyValue(0, hotkey_flag::kControl);  // modifiers without a key
    StoredSettings s;
    CopyValuesIntoSettings(v, s);
    EXPECT_EQ(s.encoder.jpgQuality, 55);
    EXPECT_EQ(s.lineBold, 9);
    EXPECT_EQ(s.keyDown, 2);
    EXPECT_EQ(s.encoder.bmpColorCount, 0);
    EXPECT_EQ(s.stillImageMode, 0);
    EXPECT_EQ(s.sizeMode, 0);
    EXPECT_EQ(s.hotKey, 'Q');
    EXPECT_EQ(s.hotKeyModifiers, modifier::kAlt | modifier::kWin);
    EXPECT_EQ(s.accel[kAccelSave].key, 0);
    EXPECT_EQ(s.accel[kAccelSave].virt, accel_flag::kVirtKey | accel_flag::kControl);
}

TEST(RestoredValues, DefaultsButTheKeptOnes) {
    SettingValues current = ValuesFromSettings(Changed());
    current.startWithSystem = 1;
    current.scaleComment = L"half";
    current.fixSizeWidth = 11520;
    StoredSettings saved = Changed();
    saved.imgScale = 175;  // last applied; the field shows something else
    const SettingValues restored = RestoredValues(current, saved, L"C:\\users\\me\\Documents");

    SettingValues expected = ValuesFromSettings(DefaultSettings(L"C:\\users\\me\\Documents\\VistrelImage"));
    expected.kindClipboard = 1;
    expected.startWithSystem = 1;
    expected.sizeMode = 2, expected.longSide = 1;
    expected.width = 800, expected.height = 0, expected.scale = 175;
    expected.scaleComment = L"half";
    expected.fixSizeWidth = 11520;
    EXPECT_EQ(restored, expected);
    EXPECT_EQ(restored.saveFolder, L"C:\\users\\me\\Documents\\VistrelImage");
    EXPECT_EQ(restored.jpgQualitySlider, 100);
    EXPECT_EQ(restored.waitTime, 350);
}

}  // namespace
}  // namespace vistrel

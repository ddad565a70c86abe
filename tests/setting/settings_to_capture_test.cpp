// A settings file written by the settings program, read by the capture program: the same values, keys in every
// form the file must carry (blank keys, codes above 0x7F, the Windows key the key field cannot show).
#include <windows.h>

#include <gtest/gtest.h>

#include "capture/settings/my_setting.h"
#include "setting/setting_ini.h"
#include "setting/settings_from_values.h"
#include "setting/values_from_settings.h"
#include "settings/key_codes.h"
#include "settings/profile_file.h"
#include "settings/settings_schema.h"
#include "tests/support/scratch_folder.h"

namespace vistrel {
namespace {

TEST(SettingsToCapture, CaptureProgramReadsWhatTheSettingsProgramWrote) {
    const testing_support::ScratchFolder dir;
    const std::wstring folder = dir.Folder();
    CSettingIni ini(std::make_unique<ProfileFile>(folder + L"Vistrel.ini"), folder, L"C:\\images\\");
    ASSERT_TRUE(ini.Load());

    ini.hotKeyModifiers = modifier::kWin;  // as loaded: the key field cannot show it
    SettingValues fields = ValuesFromSettings(ini);
    fields.modeHotKey = HotKeyValue(VK_SPACE, hotkey_flag::kControl);
    fields.saveKey = HotKeyValue(VK_OEM_COMMA, hotkey_flag::kShift | hotkey_flag::kControl);
    fields.copyKey = HotKeyValue(VK_TAB, hotkey_flag::kAlt);
    fields.pngKey = 0;  // no key
    CopyValuesIntoSettings(fields, ini);
    ini.imageFolder = L"D:\\画像";
    ini.fileFormat = L"キャプチャ_%n3";
    ini.kind = 0x11001;
    ini.sizeMode = 0x12;
    ini.imgScale = 150;
    ini.fixSizeH = {L"640", L"11520"};
    ini.fixSizeV = {L"480", L"2160"};
    ini.fixSizeC = {L"", L"三画面"};
    ini.scales = {L"50"};
    ini.scaleC = {L"半分"};
    ini.encoder.jpgQuality = 42;
    ini.encoder.gifTrnsColorFlag = 1;
    ini.encoder.pngTrnsColor = 0x808080;
    ini.lineColor1 = 0x00FF00;
    ini.lineBold = 7;
    ini.waitTime = 1200;
    ini.outputLogFlag = 1;
    ASSERT_TRUE(ini.Save());

    MySetting capture(folder);
    ASSERT_TRUE(capture.Load());
    EXPECT_EQ(capture.values().hotKey, VK_SPACE);
    EXPECT_EQ(capture.values().hotKeyModifiers, modifier::kControl | modifier::kWin);
    EXPECT_EQ(capture.values().accel[kAccelSave].key, VK_OEM_COMMA);
    EXPECT_EQ(capture.values().accel[kAccelSave].virt,
              accel_flag::kVirtKey | accel_flag::kShift | accel_flag::kControl);
    EXPECT_EQ(capture.values().accel[kAccelCopy].key, VK_TAB);
    EXPECT_EQ(capture.values().accel[kAccelCopy].virt, accel_flag::kVirtKey | accel_flag::kAlt);
    EXPECT_EQ(capture.values().accel[kAccelPng].key, 0);
    EXPECT_EQ(capture.values().imageFolder, L"D:\\画像");
    EXPECT_EQ(capture.values().fileFormat, L"キャプチャ_%n3");
    EXPECT_EQ(capture.values().kind, 0x11001);
    EXPECT_EQ(capture.values().sizeMode, 0x12);
    EXPECT_EQ(capture.values().imgScale, 150);
    EXPECT_EQ(capture.values().fixSizeH, ini.fixSizeH);
    EXPECT_EQ(capture.values().fixSizeV, ini.fixSizeV);
    EXPECT_EQ(capture.values().fixSizeC, ini.fixSizeC);
    EXPECT_EQ(capture.values().scales, ini.scales);
    EXPECT_EQ(capture.values().scaleC, ini.scaleC);
    EXPECT_EQ(capture.values().ratioH, ini.ratioH);
    EXPECT_EQ(capture.values().ratioC, ini.ratioC);
    EXPECT_EQ(capture.values().encoder.jpgQuality, 42);
    EXPECT_EQ(capture.values().encoder.gifTrnsColorFlag, 1);
    EXPECT_EQ(capture.values().encoder.pngTrnsColor, 0x808080);
    EXPECT_EQ(capture.values().lineColor1, 0x00FF00);
    EXPECT_EQ(capture.values().lineBold, 7);
    EXPECT_EQ(capture.values().waitTime, 1200);
    EXPECT_EQ(capture.values().outputLogFlag, 1);
}

}  // namespace
}  // namespace vistrel

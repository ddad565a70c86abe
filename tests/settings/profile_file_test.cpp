#include "settings/profile_file.h"

#include <gtest/gtest.h>

#include "tests/support/scratch_folder.h"
#include "settings/key_codes.h"
#include "settings/settings_schema.h"

namespace vistrel {
namespace {

using namespace testing_support;

TEST(ProfileFile, EveryStorableKeyCodeReadsBack) {
    const ScratchFolder dir;
    ProfileFile file(dir.Folder() + L"Vistrel.ini");
    std::vector<int> lost;
    for (int code = 1; code < 256; ++code) {
        if (code == '\r' || code == '\n') continue;  // a line break cannot stand in a line of the file
        file.WriteText(L"HotKey_Change", L"key", KeyTextFromCode(static_cast<std::uint8_t>(code)));
        if (ReadSettings(file, {L"C:\\"}).hotKey != code) lost.push_back(code);
    }
    EXPECT_TRUE(lost.empty()) << testing::PrintToString(lost);
}

TEST(ProfileFile, ReadsLongValuesWholeOnlyWhenAsked) {
    const ScratchFolder dir;
    ProfileFile file(dir.Folder() + L"Vistrel.ini");
    const std::wstring value(5000, L'7');
    file.WriteText(L"ImgSetting", L"SaveScaleDatas", value);
    EXPECT_EQ(file.ReadText(L"ImgSetting", L"SaveScaleDatas", L"", SettingsStore::kWhole), value);
    EXPECT_EQ(file.ReadText(L"ImgSetting", L"SaveScaleDatas", L"", 1024), value.substr(0, 1024));
    EXPECT_EQ(file.ReadText(L"ImgSetting", L"Missing", L"fallback", SettingsStore::kWhole), L"fallback");
}

}  // namespace
}  // namespace vistrel

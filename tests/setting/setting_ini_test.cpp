#include "setting/setting_ini.h"

#include <gtest/gtest.h>

#include <functional>

#include "../settings/memory_store.h"
#include "setting/settings_from_values.h"
#include "setting/values_from_settings.h"
#include "settings/comma_list.h"
#include "settings/key_codes.h"
#include "tests/support/scratch_folder.h"
#ifdef _WIN32
#include "settings/profile_file.h"
#endif

namespace vistrel {
namespace {

using testing_support::MemoryStore;

const std::wstring kImages = L"C:\\users\\me\\Documents\\VistrelImage\\";

// The settings file of one case, in memory natively and as a real file under Windows.
struct FileUnderTest {
    std::function<std::unique_ptr<SettingsStore>()> open;
    std::function<std::wstring()> text;  // what the file holds
};

class SettingIni : public ::testing::TestWithParam<bool> {
protected:
    // A file holding `ini`, in the form of the parameter: false = memory, true = a real file.
    FileUnderTest Make(const std::wstring& name, const std::vector<std::array<std::wstring, 3>>& keys) {
#ifdef _WIN32
        if (GetParam()) {
            const std::wstring path = dir_.Folder() + name + L".ini";
            for (const auto& k : keys) ProfileFile(path).WriteText(k[0].c_str(), k[1].c_str(), k[2]);
            return {[path] { return std::make_unique<ProfileFile>(path); },
                    [path] {
                        const std::string bytes = testing_support::ReadBytes(path);
                        return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / 2);
                    }};
        }
#endif
        (void)name;
        auto memory = std::make_shared<MemoryStore>();
        for (const auto& k : keys) memory->WriteText(k[0].c_str(), k[1].c_str(), k[2]);
        struct Shared final : SettingsStore {
            std::shared_ptr<MemoryStore> m;
            int ReadInt(const wchar_t* s, const wchar_t* k, int f) const override { return m->ReadInt(s, k, f); }
            std::wstring ReadText(const wchar_t* s, const wchar_t* k, const std::wstring& f,
                                  std::size_t n) const override {
                return m->ReadText(s, k, f, n);
            }
            bool WriteText(const wchar_t* s, const wchar_t* k, const std::wstring& v) override {
                return m->WriteText(s, k, v);
            }
        };
        return {[memory] {
                    auto s = std::make_unique<Shared>();
                    s->m = memory;
                    return s;
                },
                [memory] { return memory->Text(); }};
    }

    CSettingIni Loaded(const FileUnderTest& file) {
        CSettingIni ini(file.open(), L"C:\\apps\\", kImages);
        EXPECT_TRUE(ini.Load());
        return ini;
    }

    testing_support::ScratchFolder dir_;
};

TEST_P(SettingIni, FileToFieldsAndBack) {
    std::wstring longList;  // 3,000 characters: longer than the capture program reads
    for (int i = 0; i < 600; ++i) longList += (i ? L"," : L"") + std::to_wstring(1000 + i % 9000);
    longList.resize(2999);
    longList = L"9" + longList;
    const FileUnderTest file = Make(L"fields", {{L"HotKey_Change", L"idx", L"14"},
                                                {L"AccelKey_Save", L"virt", L"8"},
                                                {L"AccelKey_Copy", L"key", L""},
                                                {L"ImgSetting", L"SaveFixSizeDatasH", L"640,480,"},
                                                {L"ImgSetting", L"SaveFixSizeDatasV", L"480,320,"},
                                                {L"ImgSetting", L"SaveFixSizeDatasC", L",,"},
                                                {L"ImgSetting", L"SaveScaleDatas", longList},
                                                {L"File", L"Kind", L"0"},
                                                {L"Screen", L"LineColor1", L"16777215"},
                                                {L"Screen", L"LineBold", L"25"},
                                                {L"SaveDir", L"NowFileNo", L"41"}});
    CSettingIni ini = Loaded(file);
    // The key fields show the keys in the hot-key control's form.
    SettingValues fields = ValuesFromSettings(ini);
    EXPECT_EQ(fields.modeHotKey, HotKeyValue('E', 3));  // Ctrl+Shift
    EXPECT_EQ(fields.saveKey, HotKeyValue('S', 2));     // Ctrl
    EXPECT_EQ(ini.accel[kAccelCopy].key, 0);            // an empty key is no key, not the default
    EXPECT_EQ(ini.accel[kAccelCopyAll].key, 'C');
    EXPECT_EQ(fields.copyAllKey, HotKeyValue('C', 3));
    EXPECT_EQ(ini.fixSizeH, (TextList{L"640", L"480"}));  // no entry after a final comma
    EXPECT_EQ(ini.fixSizeC, (TextList{L"", L""}));        // two empty comments, one per size
    EXPECT_EQ(JoinComma(ini.scales), longList);           // read whole
    EXPECT_EQ(ini.scaleC.size(), ini.scales.size());
    EXPECT_EQ(ini.kind, 0);
    EXPECT_EQ(ini.lineColor1, 16777215);
    EXPECT_EQ(ini.lineBold, 25);
    EXPECT_EQ(ini.imageFolder, kImages);

    fields.modeHotKey = HotKeyValue('E', 3 | 8);  // the extended-key flag of the control has no place in the file
    CopyValuesIntoSettings(fields, ini);
    ini.nowFileNo = 99;
    ASSERT_TRUE(ini.Save());

    const CSettingIni again = Loaded(file);
    EXPECT_EQ(again.hotKeyModifiers, 14);  // the Windows key survives; the control could not show it
    EXPECT_EQ(again.accel[kAccelSave].virt, 9);
    EXPECT_EQ(again.accel[kAccelCopy].key, 0);
    EXPECT_EQ(JoinComma(again.scales), longList);
    EXPECT_EQ(again.fixSizeH, (TextList{L"640", L"480"}));
    EXPECT_EQ(again.fixSizeC, (TextList{L"", L""}));
    EXPECT_EQ(again.kind, 0);
    EXPECT_EQ(again.nowFileNo, 41);  // the capture program's own key is never written here
    EXPECT_EQ(again.lineBold, 25);
}

TEST_P(SettingIni, DefaultFileSurvivesLoadAndSaveByteForByte) {
    const FileUnderTest empty = Make(L"defaults", {});
    CSettingIni first = Loaded(empty);
    ASSERT_TRUE(first.Save());
    const std::wstring written = empty.text();
    EXPECT_NE(written.find(L"SaveFixSizeDatasC=,,\r\n"), std::wstring::npos);
    EXPECT_EQ(written.find(L"NowFileNo"), std::wstring::npos);
    EXPECT_EQ(written.find(L"[Before]"), std::wstring::npos);
    EXPECT_EQ(written.find(L"AccelKey_WinSel"), std::wstring::npos);

    CSettingIni second = Loaded(empty);
    ASSERT_TRUE(second.Save());
    EXPECT_EQ(empty.text(), written);
}

// A list group left out of the save keeps what the file holds, whatever the object holds; the others are written.
TEST_P(SettingIni, ListGroupsLeftOutAreNotWritten) {
    const FileUnderTest file = Make(L"groups", {{L"ImgSetting", L"SaveFixSizeDatasH", L"11520,800"},
                                                {L"ImgSetting", L"SaveFixSizeDatasV", L"2160,600"},
                                                {L"ImgSetting", L"SaveFixSizeDatasC", L"wide,"}});
    CSettingIni ini = Loaded(file);
    ini.fixSizeH = {L"1"};
    ini.fixSizeV = {L"2"};
    ini.fixSizeC = {L""};
    ini.scales = {L"50"};
    ini.scaleC = {L"half"};
    ini.imgWidth = 1234;
    ASSERT_TRUE(ini.Save({ListGroup::kScale}));

    const CSettingIni again = Loaded(file);
    EXPECT_EQ(again.fixSizeH, (TextList{L"11520", L"800"}));
    EXPECT_EQ(again.fixSizeV, (TextList{L"2160", L"600"}));
    EXPECT_EQ(again.fixSizeC, (TextList{L"wide", L""}));
    EXPECT_EQ(again.scales, TextList{L"50"});
    EXPECT_EQ(again.scaleC, TextList{L"half"});
    EXPECT_EQ(again.ratioH.size(), 7u);  // not in the file, not written: the default
    EXPECT_EQ(file.text().find(L"SelectRatioDatas"), std::wstring::npos);
    EXPECT_EQ(again.imgWidth, 1234);
}

#ifdef _WIN32
INSTANTIATE_TEST_SUITE_P(Stores, SettingIni, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });
#else
INSTANTIATE_TEST_SUITE_P(Stores, SettingIni, ::testing::Values(false), [](const auto&) { return "Memory"; });
#endif

}  // namespace
}  // namespace vistrel

#include "settings/profile_document.h"

#include <gtest/gtest.h>

#include <climits>

#include "settings/settings_schema.h"

namespace vistrel {
namespace {

const std::wstring kDocs = L"C:\\Users\\me\\Documents\\";

// A file as a user or an older version may have left it: a comment, blank lines, odd case and blanks.
const wchar_t kHandMade[] =
    L"; made by hand\r\n"
    L"[SaveDir]\r\n"
    L"  Path = C:\\pics\\  \r\n"
    L"FileFormat=\"  %n4 \"\r\n"
    L"\r\n"
    L"[imgsetting]\n"
    L"JpgQuality=  -12x\n"
    L"ImgScale=+7\n"
    L"ImgWidth=99999999999\n"
    L"ImgHeight=abc\n"
    L"\r\n"
    L"[SaveDir]\r"
    L"DirFormat=second section\r";

TEST(ProfileDocument, ReadsAsTheProfileFunctionsDo) {
    const ProfileDocument file(kHandMade);
    struct Case {
        const wchar_t *section, *key, *expected;
    } texts[] = {
        {L"SaveDir", L"path", L"C:\\pics\\"},          // any case, blanks trimmed
        {L"savedir", L"FileFormat", L"  %n4 "},        // one pair of quotes removed, the blanks inside kept
        {L"SaveDir", L"DirFormat", L"fallback"},       // only the first section of a name counts
        {L"SaveDir", L"; made by hand", L"fallback"},  // a comment is no key
        {L"Missing", L"path", L"fallback"},
    };
    for (const Case& c : texts)
        EXPECT_EQ(file.ReadText(c.section, c.key, L"fallback", SettingsStore::kWhole), c.expected) << c.key;
    EXPECT_EQ(file.ReadText(L"SaveDir", L"path", L"", 3), L"C:\\");

    EXPECT_EQ(file.ReadInt(L"ImgSetting", L"JpgQuality", 5), -12);
    EXPECT_EQ(file.ReadInt(L"ImgSetting", L"ImgScale", 5), 7);
    EXPECT_EQ(file.ReadInt(L"ImgSetting", L"ImgWidth", 5), INT_MAX);
    EXPECT_EQ(file.ReadInt(L"ImgSetting", L"ImgHeight", 5), 0);
    EXPECT_EQ(file.ReadInt(L"ImgSetting", L"Missing", 5), 5);
}

TEST(ProfileDocument, WritesChangeOnlyTheirLines) {
    ProfileDocument file(kHandMade);
    EXPECT_TRUE(file.WriteText(L"SaveDir", L"path", L"C:\\pics\\"));
    EXPECT_TRUE(file.WriteText(L"SaveDir", L"FileFormat", L"\"  %n4 \""));
    EXPECT_FALSE(file.changed()) << "the values it holds: nothing to write";

    EXPECT_TRUE(file.WriteText(L"SAVEDIR", L"FileFormat", L"%Y"));
    EXPECT_TRUE(file.WriteText(L"SaveDir", L"NowFileNo", L"41"));
    EXPECT_TRUE(file.WriteText(L"LogFile", L"OutputLogFlag", L"1\r\n[SaveDir]"));
    EXPECT_TRUE(file.changed());
    EXPECT_EQ(file.Text(),
              L"; made by hand\r\n"
              L"[SaveDir]\r\n"
              L"  Path = C:\\pics\\  \r\n"
              L"FileFormat=%Y\r\n"
              L"NowFileNo=41\r\n"  // after the section's last line, before its blank line
              L"\r\n"
              L"[imgsetting]\r\n"
              L"JpgQuality=  -12x\r\n"
              L"ImgScale=+7\r\n"
              L"ImgWidth=99999999999\r\n"
              L"ImgHeight=abc\r\n"
              L"\r\n"
              L"[SaveDir]\r\n"
              L"DirFormat=second section\r\n"
              L"\r\n"
              L"[LogFile]\r\n"
              L"OutputLogFlag=1\r\n");  // a line break would start a line of its own: the value ends there
}

// Every value of both programs, written into the file's text and read from it again, is the value written, the
// texts with blanks and quotes at their ends among them.
TEST(ProfileDocument, EverySettingSurvivesTheText) {
    StoredSettings written = DefaultSettings(kDocs);
    written.fileFormat = L" \"quoted\" ";
    written.dirFormat = L"'";
    written.ratioC = {L"", L"x ", L"\u5199\u771F", L"", L"", L"", L"\"a\""};
    written.nowFileNo = -3;
    ProfileDocument file;
    ASSERT_TRUE(WriteSettings(file, written, Writer(kSettingsProgram | kCaptureProgram)));
    const ProfileDocument reread(file.Text());
    ProfileDocument again;
    ASSERT_TRUE(WriteSettings(again, ReadSettings(reread, {kDocs, SettingsStore::kWhole}),
                              Writer(kSettingsProgram | kCaptureProgram)));
    EXPECT_EQ(again.Text(), file.Text());
    const StoredSettings read = ReadSettings(reread, {kDocs, SettingsStore::kWhole});
    EXPECT_EQ(read.fileFormat, written.fileFormat);
    EXPECT_EQ(read.dirFormat, written.dirFormat);
    EXPECT_EQ(read.ratioC, written.ratioC);
    EXPECT_EQ(read.nowFileNo, -3);
}

}  // namespace
}  // namespace vistrel

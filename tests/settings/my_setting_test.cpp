/*
 * Checks how settings are loaded from and saved to a real Vistrel.ini in a scratch folder. The
 * loading tests put text on disk, load it and compare the values in memory, covering defaults,
 * adjusted values and cut lists. The saving tests change a loaded object, then look at the result
 * from outside: through a second object, through GetPrivateProfileStringW or as raw bytes, so that
 * what the first object holds in memory cannot stand in for what reached the disk. The file must
 * therefore be in place before Load, and it is also changed behind a loaded object to show what
 * gets read again.
 */
#include "capture/settings/my_setting.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <functional>

#include "settings/settings_schema.h"
#include <fstream>

#include "tests/support/scratch_folder.h"

namespace vistrel {
namespace {

using namespace testing_support;

// The buffer starts zeroed, so the result is an empty string if the call writes nothing into it.
// FALSE asks the shell not to create the folder.
std::wstring Documents() {
    wchar_t buffer[MAX_PATH] = {};
    SHGetSpecialFolderPathW(nullptr, buffer, CSIDL_PERSONAL, FALSE);
    return buffer;
}

// The settings of a file holding `ini` (none when null) in `dir`.
MySetting LoadFrom(const ScratchFolder& dir, const std::wstring* ini) {
    // The folder path ends in a backslash, so the file name can be appended directly. The returned
    // object keeps this path: later saves in a test go to the same file, so the caller holds on to
    // the folder.
    const std::wstring folder = dir.Folder();
    if (ini) WriteUnicodeFile(folder + L"Vistrel.ini", *ini);
    MySetting s(folder);
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
    // stand in a function that returns one.
    EXPECT_TRUE(s.Load());
    return s;
}

TEST(MySetting, MissingFileGivesEveryDefaultAndCreatesNothing) {
    const ScratchFolder dir;
    const MySetting s = LoadFrom(dir, nullptr);
    // Checked after Load, so it shows that reading alone leaves no file behind.
    EXPECT_FALSE(FileExists(s.iniPath()));

    EXPECT_EQ(s.values().hotKey, 'E');
    EXPECT_EQ(s.values().hotKeyModifiers, 6);
    // Key and virt in the order of the accelerator indexes. If kAccelCount grew without a new row
    // here, the missing row would be {0, 0} and be compared as such; if it shrank, the array would
    // not compile.
    const std::pair<int, int> accel[kAccelCount] = {{'D', 9},  {VK_TAB, 5}, {VK_TAB, 1}, {'S', 9},  {'S', 13},
                                                    {'B', 9},  {'B', 13},   {'J', 9},    {'J', 13}, {'G', 9},
                                                    {'G', 13}, {'P', 9},    {'P', 13},   {'C', 9},  {'C', 13}};
    for (int i = 0; i < kAccelCount; ++i) {
        EXPECT_EQ(s.values().accel[i].key, accel[i].first) << i;
        EXPECT_EQ(s.values().accel[i].virt, accel[i].second) << i;
    }
    EXPECT_EQ(s.values().encoder.bmpColorCount, 32);
    EXPECT_EQ(s.values().encoder.jpgColorCount, 32);
    EXPECT_EQ(s.values().encoder.jpgQuality, 100);
    EXPECT_EQ(s.values().encoder.gifTrnsColor, 16777215);
    EXPECT_EQ(s.values().encoder.pngBackColor, 16777215);
    EXPECT_EQ(s.values().encoder.pngColorCount, 32);
    EXPECT_EQ(s.values().kind, 16);
    EXPECT_EQ(s.values().sizeMode, 0);
    EXPECT_EQ(s.values().imgScale, 100);
    EXPECT_EQ(s.values().imgWidth, 320);
    EXPECT_EQ(s.values().imgHeight, 240);
    EXPECT_EQ(s.values().lineColor1, 255);
    EXPECT_EQ(s.values().lineColor2, 16711680);
    EXPECT_EQ(s.values().lineBold, 3);
    EXPECT_EQ(s.values().keyDown, 1);
    EXPECT_EQ(s.values().waitTime, 350);
    EXPECT_EQ(s.values().nowFileNo, 0);
    EXPECT_EQ(s.values().outputLogFlag, 0);
    // The expected folder is built from this machine's own documents folder, so the test does not
    // depend on the user's profile.
    EXPECT_EQ(s.values().imageFolder, DefaultImageFolder(Documents()));
    EXPECT_EQ(s.values().dirFormat, L"%Y-%m-%d");
    EXPECT_EQ(s.values().fileFormat, L"%n4");
    // The three ratio lists belong together by index: entry 1 is 3 by 4 with the third list's
    // second text as its comment. An entry lost from one list would shift the pairs after it.
    EXPECT_EQ(s.values().ratioH, (TextList{L"1", L"3", L"4", L"89", L"127", L"100", L"148"}));
    EXPECT_EQ(s.values().ratioV, (TextList{L"1", L"4", L"3", L"127", L"89", L"148", L"100"}));
    EXPECT_EQ(s.values().ratioC, (TextList{L"正方形", L"カメラ比率(縦)", L"カメラ比率(横)", L"写真比率(縦)",
                                           L"写真比率(横)", L"ハガキ比率(縦)", L"ハガキ比率(横)"}));
    EXPECT_EQ(s.values().fixSizeH, (TextList{L"640", L"480", L"320"}));
    // Three empty comments, one for each default size: a comment list is filled up to the length
    // of its values.
    EXPECT_EQ(s.values().fixSizeC, TextList(3));
    EXPECT_EQ(s.values().scales.size(), 10u);
    EXPECT_EQ(s.values().scaleC, TextList(10));
}

TEST(MySetting, FileValuesAndAdjustments) {
    struct Case {
        const wchar_t* name;
        std::wstring ini;
        std::function<void(const MySetting&)> check;
    };
    const std::wstring longList = [] {
        std::wstring t;
        for (int i = 0; i < 300; ++i) t += (i ? L"," : L"") + std::to_wstring(1000 + i);
        return t;  // 1499 characters
    }();
    // Short cases without a note of their own: Kind 0 becomes 16, and LineBold is held to 1..10,
    // so 0 gives 1 and 25 gives 10. A key that is present but empty gives 0, not the default 'E'.
    // A lower-case s stays 115 and is not raised to 'S', while あ, which does not fit in one byte,
    // gives 0. A FileFormat of 400 characters is cut to 259.
    const Case cases[] = {
        {L"kind0", L"[File]\r\nKind=0\r\n", [](const MySetting& s) { EXPECT_EQ(s.values().kind, 16); }},
        {L"white", L"[Screen]\r\nLineColor1=16777215\r\nLineColor2=16777215\r\n",
         [](const MySetting& s) {
             // 16777215 is 0xFFFFFF; both line colours step down by one from it, while the encoder
             // colours keep that same number as their default.
             EXPECT_EQ(s.values().lineColor1, 16777214);
             EXPECT_EQ(s.values().lineColor2, 16777214);
         }},
        {L"bold0", L"[Screen]\r\nLineBold=0\r\n", [](const MySetting& s) { EXPECT_EQ(s.values().lineBold, 1); }},
        {L"bold25", L"[Screen]\r\nLineBold=25\r\n", [](const MySetting& s) { EXPECT_EQ(s.values().lineBold, 10); }},
        {L"keyEmpty", L"[HotKey_Change]\r\nkey=\r\n", [](const MySetting& s) { EXPECT_EQ(s.values().hotKey, 0); }},
        {L"keyEsc", L"[HotKey_Change]\r\nkey=Esc\r\n", [](const MySetting& s) { EXPECT_EQ(s.values().hotKey, 'E'); }},
        {L"keyLower", L"[AccelKey_Save]\r\nkey=s\r\n",
         [](const MySetting& s) { EXPECT_EQ(s.values().accel[kAccelSave].key, 115); }},
        {L"keyWide", L"[HotKey_Change]\r\nkey=あ\r\n", [](const MySetting& s) { EXPECT_EQ(s.values().hotKey, 0); }},
        {L"idx14", L"[HotKey_Change]\r\nidx=14\r\n",
         [](const MySetting& s) { EXPECT_EQ(s.values().hotKeyModifiers, 14); }},
        {L"virt8", L"[AccelKey_Save]\r\nvirt=8\r\n",
         [](const MySetting& s) {
             // Only virt is in the file, so key falls back by itself: a section that is present
             // does not need all its keys.
             EXPECT_EQ(s.values().accel[kAccelSave].virt, 8);
             EXPECT_EQ(s.values().accel[kAccelSave].key, 'S');
         }},
        {L"winSel", L"[AccelKey_WinSel]\r\nkey=W\r\nvirt=1\r\n",
         [](const MySetting& s) {
             // One section feeds both window-selection accelerators, replacing their differing
             // defaults of 5 and 1 alike.
             EXPECT_EQ(s.values().accel[kAccelWinSelPrev].key, 'W');
             EXPECT_EQ(s.values().accel[kAccelWinSelPrev].virt, 1);
             EXPECT_EQ(s.values().accel[kAccelWinSelNext].key, 'W');
             EXPECT_EQ(s.values().accel[kAccelWinSelNext].virt, 1);
         }},
        {L"finalComma",
         L"[ImgSetting]\r\nSaveFixSizeDatasH=640,480,\r\nSaveFixSizeDatasV=480,320,\r\nSaveFixSizeDatasC=\r\n",
         [](const MySetting& s) {
             // A final comma closes the last entry and does not open an empty third one. The empty
             // comment list is then filled to two.
             EXPECT_EQ(s.values().fixSizeH, (TextList{L"640", L"480"}));
             EXPECT_EQ(s.values().fixSizeV, (TextList{L"480", L"320"}));
             EXPECT_EQ(s.values().fixSizeC, TextList(2));
         }},
        {L"shortComments", L"[ImgSetting]\r\nSelectRatioDatasC=abc\r\n",
         [](const MySetting& s) {
             // Fatal, so that index 6 is not read from a shorter list. The values are absent from
             // the file and keep their seven defaults, so the single comment is filled up to
             // seven.
             ASSERT_EQ(s.values().ratioC.size(), 7u);
             EXPECT_EQ(s.values().ratioC[0], L"abc");
             EXPECT_EQ(s.values().ratioC[6], L"");
         }},
        {L"noValues", L"[ImgSetting]\r\nSelectRatioDatasH=\r\nSelectRatioDatasC=word\r\n",
         [](const MySetting& s) {
             // A list key that is present but empty means no entries, not the default ones.
             // Comments are only ever lengthened here: the one word stays although there is no
             // value beside it.
             EXPECT_TRUE(s.values().ratioH.empty());
             EXPECT_EQ(s.values().ratioC, TextList{L"word"});
         }},
        {L"longList", L"[ImgSetting]\r\nSaveScaleDatas=" + longList + L"\r\n",
         [&longList](const MySetting& s) {
             // Each entry takes five characters with its comma. 1023 is 204 * 5 + 3, so 1000 to
             // 1203 are whole and three characters of 1204 remain.
             EXPECT_EQ(JoinComma(s.values().scales), longList.substr(0, 1023));
             EXPECT_EQ(s.values().scales.back(), L"120");  // the entry at the cut is cut short
             EXPECT_EQ(s.values().scaleC.size(), s.values().scales.size());
         }},
        {L"notNumbers",
         L"[MoveDistance]\r\nKeyDown=abc\r\n[ImgSetting]\r\nJpgQuality=12abc\r\n[RightMenu]\r\nWaitTime=-20\r\n",
         [](const MySetting& s) {
             // Text without leading digits counts as 0 and not as a missing key, which would have
             // given the default 1.
             EXPECT_EQ(s.values().keyDown, 0);
             EXPECT_EQ(s.values().encoder.jpgQuality, 12);
             EXPECT_EQ(s.values().waitTime, 0);  // a negative pause is no pause
         }},
        {L"texts", L"[SaveDir]\r\npath=D:\\pics\r\nDirFormat=%Y\r\nFileFormat=shot%n3\r\nNowFileNo=41\r\n",
         [](const MySetting& s) {
             // The folder is taken as written, with no closing backslash added.
             EXPECT_EQ(s.values().imageFolder, L"D:\\pics");
             EXPECT_EQ(s.values().dirFormat, L"%Y");
             EXPECT_EQ(s.values().fileFormat, L"shot%n3");
             EXPECT_EQ(s.values().nowFileNo, 41);
         }},
        {L"longText", L"[SaveDir]\r\nFileFormat=" + std::wstring(400, L'x') + L"\r\n",
         [](const MySetting& s) { EXPECT_EQ(s.values().fileFormat, std::wstring(259, L'x')); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
        // A new folder for each case, so no case finds the file of the one before.
        const ScratchFolder dir;
        c.check(LoadFrom(dir, &c.ini));
    }
}

TEST(MySetting, WrittenListsAndRectangleReadBack) {
    const ScratchFolder dir;
    const std::wstring folder = dir.Folder();
    {
        // The ratio group starts with one entry, so an appended one is easy to tell; the fixed
        // sizes are left out, so their defaults have to be written with the new entry.
        const std::wstring ini =
            L"[ImgSetting]\r\nSelectRatioDatasH=1\r\nSelectRatioDatasV=1\r\nSelectRatioDatasC=\r\n";
        MySetting s = LoadFrom(dir, &ini);
        // A negative left edge, as on a monitor to the left of the primary one, has to keep its
        // sign through the file.
        EXPECT_TRUE(s.SaveLastArea({-1280, 20, 300, 200}));
        EXPECT_EQ(s.AddListEntry(ListGroup::kRatio, {L"4", L"3", L"x"}), EntryAdded::kAdded);
        EXPECT_EQ(s.AddListEntry(ListGroup::kFixSize, {L"800", L"600", L""}), EntryAdded::kAdded);
        EXPECT_TRUE(s.SaveSerial(7));
        // The view shows saved values at once, without another Load.
        EXPECT_EQ(s.view().serial(), 7);
        EXPECT_EQ(s.view().lastArea().left, -1280);
    }
    MySetting again(folder);
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.values().ratioH, (TextList{L"1", L"4"}));
    // The first entry's empty comment has to hold its place, or x would move from the entry 4 to
    // the entry 1.
    EXPECT_EQ(again.values().ratioC, (TextList{L"", L"x"}));
    EXPECT_EQ(again.values().beforeLeft, -1280);
    EXPECT_EQ(again.values().beforeHeight, 200);
    EXPECT_EQ(again.values().nowFileNo, 7);
    // The default entries were written too, the new one after them.
    EXPECT_EQ(again.values().fixSizeH, (TextList{L"640", L"480", L"320", L"800"}));
    EXPECT_EQ(again.values().fixSizeC, TextList(4));

    // Read past MySetting, which would fill up a short list and hide a lost comma. The leading
    // comma is the empty first comment.
    wchar_t raw[64] = {};
    GetPrivateProfileStringW(L"ImgSetting", L"SelectRatioDatasC", L"?", raw, 64, again.iniPath().c_str());
    EXPECT_STREQ(raw, L",x");
}

TEST(MySetting, ListCutOnReadingIsLeftWholeInTheFile) {
    std::wstring longList;
    for (int i = 0; i < 300; ++i) longList += (i ? L"," : L"") + std::to_wstring(1000 + i);  // 1499 characters
    const std::wstring ini = L"[ImgSetting]\r\nSaveFixSizeDatasH=" + longList + L"\r\n";
    const ScratchFolder dir;
    MySetting s = LoadFrom(dir, &ini);
    EXPECT_EQ(JoinComma(s.values().fixSizeH), longList.substr(0, kListLimit));
    // Its group holds a cut list: none of the group's lists is written.
    EXPECT_EQ(s.AddListEntry(ListGroup::kFixSize, {L"21", L"22", L""}), EntryAdded::kNoRoom);
    // The refusal holds for one group only. This successful write also makes the checks below look
    // at a file that has really been written to since loading.
    ASSERT_EQ(s.AddListEntry(ListGroup::kRatio, {L"21", L"1", L""}), EntryAdded::kAdded);
    wchar_t v[64] = {};
    // The fallback tells a missing key from an empty one: had the group been written, its default
    // heights would stand here.
    GetPrivateProfileStringW(L"ImgSetting", L"SaveFixSizeDatasV", L"absent", v, 64, s.iniPath().c_str());
    EXPECT_STREQ(v, L"absent");

    // 2048 leaves room for all 1499 characters. The call returns the length without the
    // terminator, and resizing to it drops the unused rest.
    std::wstring raw(2048, L'\0');
    raw.resize(
        GetPrivateProfileStringW(L"ImgSetting", L"SaveFixSizeDatasH", L"", raw.data(), 2048, s.iniPath().c_str()));
    EXPECT_EQ(raw, longList);
    // The constructor takes the folder, so the file name is cut off after the last backslash,
    // which is kept.
    MySetting again(s.iniPath().substr(0, s.iniPath().rfind(L'\\') + 1));
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.values().ratioH.back(), L"21");  // the other lists are written as usual
}

// The settings program saved one group while the program ran: a new entry goes after the group as the file holds
// it now, cut marks included, the group is written alone, and everything else stays as it was in memory.
TEST(MySetting, NewEntryGoesAfterTheGroupAsTheFileHoldsItNow) {
    // 1 + 600 * 2 = 1201 characters, long enough to be cut on reading.
    std::wstring longComments = L"a";
    for (int i = 0; i < 600; ++i) longComments += L",b";
    const std::wstring empty = L"[SaveDir]\r\n";
    const ScratchFolder dir;
    MySetting s = LoadFrom(dir, &empty);
    // Puts 9 in memory and in the file; the file alone is then set to 3, so the serial shows later
    // whether more than the list group was read again.
    ASSERT_TRUE(s.SaveSerial(9));
    const std::wstring ini = s.iniPath();
    // Asks the file anew at each call, so it sees writes from either side.
    const auto stored = [&](const wchar_t* key) {
        wchar_t raw[64] = {};
        GetPrivateProfileStringW(L"ImgSetting", key, L"(none)", raw, 64, ini.c_str());
        return std::wstring(raw);
    };
    WritePrivateProfileStringW(L"SaveDir", L"NowFileNo", L"3", ini.c_str());
    WritePrivateProfileStringW(L"ImgSetting", L"SaveFixSizeDatasH", L"800,1024", ini.c_str());
    WritePrivateProfileStringW(L"ImgSetting", L"SaveFixSizeDatasV", L"600,768", ini.c_str());

    ASSERT_EQ(s.AddListEntry(ListGroup::kFixSize, {L"1", L"2", L""}), EntryAdded::kAdded);
    // Memory still held 640, 480 and 320 before the call; appending to those would have undone the
    // outside change.
    EXPECT_EQ(s.values().fixSizeH, (TextList{L"800", L"1024", L"1"}));
    EXPECT_EQ(s.values().fixSizeC, TextList(3)) << "comments completed to the new length";
    EXPECT_EQ(s.view().serial(), 9);
    EXPECT_EQ(stored(L"SaveFixSizeDatasH"), L"800,1024,1");
    EXPECT_EQ(stored(L"SelectRatioDatasH"), L"(none)") << "the other group is not written";

    // A cut list read again marks its group, and a list no longer cut is let go.
    WritePrivateProfileStringW(L"ImgSetting", L"SaveFixSizeDatasC", longComments.c_str(), ini.c_str());
    // The widths and heights are short; the cut comments alone block the group, since writing it
    // would store them without their tail.
    EXPECT_EQ(s.AddListEntry(ListGroup::kFixSize, {L"3", L"4", L""}), EntryAdded::kNoRoom);
    EXPECT_FALSE(s.values().GroupWhole(ListGroup::kFixSize));
    EXPECT_EQ(stored(L"SaveFixSizeDatasH"), L"800,1024,1");
    // A lone comma is one empty comment, filled up to the three entries, so the group is whole
    // again.
    WritePrivateProfileStringW(L"ImgSetting", L"SaveFixSizeDatasC", L",", ini.c_str());
    EXPECT_EQ(s.AddListEntry(ListGroup::kFixSize, {L"3", L"4", L""}), EntryAdded::kAdded);
    EXPECT_TRUE(s.values().GroupWhole(ListGroup::kFixSize));
    // The 3 stands once: the refused attempt left nothing behind in the list.
    EXPECT_EQ(stored(L"SaveFixSizeDatasH"), L"800,1024,1,3");
}

TEST(MySetting, NewFileIsUnicodeAndKeepsJapanese) {
    const ScratchFolder dir;
    const std::wstring folder = dir.Folder();
    MySetting s(folder);
    ASSERT_TRUE(s.Load());
    ASSERT_EQ(s.AddListEntry(ListGroup::kRatio, {L"2", L"1", L"横長"}), EntryAdded::kAdded);
    // FF FE is the UTF-16LE byte-order mark. A file without it is taken to be in the ANSI code
    // page, which may lack these characters.
    EXPECT_EQ(ReadBytes(s.iniPath()).substr(0, 2), "\xFF\xFE");

    MySetting again(folder);
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.values().ratioC, s.values().ratioC);
    // Compared with a literal as well, since the line above would also pass if both objects held
    // the same damaged text.
    EXPECT_EQ(again.values().ratioC.front(), L"正方形");
}

// A file without the byte-order mark is made Unicode by the capture program's first write too, its lines kept.
TEST(MySetting, ExistingAnsiFileIsConvertedOnItsFirstWrite) {
    const ScratchFolder dir;
    const std::wstring folder = dir.Folder();
    {
        // Binary mode keeps each line end as written, and the inner scope closes the file before
        // it is loaded.
        std::ofstream out((folder + L"Vistrel.ini").c_str(), std::ios::binary);
        out << "[SaveDir]\r\nNowFileNo=3\r\npath=C:\\shots\\\r\n";
    }
    MySetting s(folder);
    ASSERT_TRUE(s.Load());
    EXPECT_EQ(s.values().nowFileNo, 3);
    EXPECT_TRUE(s.SaveSerial(4));
    const std::string bytes = ReadBytes(s.iniPath());
    // Fatal, because size() - 2 below would wrap around to a huge length for a shorter file.
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    // Skips the two bytes of the mark and reads the rest as two-byte characters.
    const std::wstring text(reinterpret_cast<const wchar_t*>(bytes.data() + 2), (bytes.size() - 2) / sizeof(wchar_t));
    EXPECT_NE(text.find(L"NowFileNo=4"), std::wstring::npos);
    // Only the serial was saved, so this line must have come through the conversion itself.
    EXPECT_NE(text.find(L"path=C:\\shots\\"), std::wstring::npos);
}

}  // namespace
}  // namespace vistrel

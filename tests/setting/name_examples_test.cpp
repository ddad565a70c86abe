/*
 * Checks what folder and file name templates expand to at a given moment, and the help text that
 * lists their commands. Time and date names are passed in, so the results depend on neither the
 * clock nor the system language. The same template gives two results: the folder example keeps
 * serial tokens as typed and treats slashes as nesting, while the file example puts in serial
 * number 1, turns slashes into underscores and appends .bmp.
 */
#include "setting/name_examples.h"

#include <gtest/gtest.h>

#include "tests/templates/japanese_date_names.h"

namespace vistrel {
namespace {

struct Case {
    const char* name;
    std::wstring tmpl;
    std::wstring folder;  // folder example
    std::wstring file;    // file example
};

TEST(NameExamples, AtAFixedTime) {
    const LocalTime time = MakeLocalTime(2026, 12, 16, 9, 5, 7);      // a Wednesday morning
    const LocalTime afternoon = MakeLocalTime(2026, 3, 1, 15, 0, 0);  // a Sunday
    // The limit of 127 applies to the expanded text without .bmp: 123 + 4 digits of the year is
    // 127 and fits, while one x more gives 128 and both examples become empty.
    const std::wstring x123(123, L'x');
    const Case cases[] = {
        {"default folder template", L"%Y-%m-%d", L"2026-12-16", L"2026-12-16.bmp"},
        {"default file template", L"%n4", L"%n4", L"0001.bmp"},
        {"serial and time", L"%n3_%H%M", L"%n3_0905", L"001_0905.bmp"},
        {"every serial token shows 1", L"%n1-%n9", L"%n1-%n9", L"1-000000001.bmp"},
        {"Japanese names", L"%a %A %b %B %p", L"水 水曜日 12月 12月 午前", L"水 水曜日 12月 12月 午前.bmp"},
        {"other fields", L"%y%j%U%W%w%I%S", L"26350505030907", L"26350505030907.bmp"},
        {"unsupported commands stay", L"%c%x%n0%%", L"%c%x%n0%%", L"%c%x%n0%%.bmp"},
        {"127 characters fit", x123 + L"%Y", x123 + L"2026", x123 + L"2026.bmp"},
        {"128 characters do not", x123 + L"x%Y", L"", L""},
        {"the name the capture program makes safe", L"%Y.", L"2026_", L"2026_.bmp"},
        {"a device name", L"con", L"_con", L"_con.bmp"},
        {"empty", L"", L"", L""},
        // The capture program drops "..", so its files go straight into the image folder.
        {"the parent folder", L"..", L"", L"__.bmp"},
        {"nested folders of a hand-edited file", L"../%Y/%m\\..", L"2026\\12", L".._2026_12___.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FolderNameExample(c.tmpl, time, kJapaneseDateNames), c.folder);
        EXPECT_EQ(FileNameExample(c.tmpl, time, kJapaneseDateNames), c.file);
    }
    EXPECT_EQ(FileNameExample(L"%a%A%p%I", afternoon, kJapaneseDateNames), L"日日曜日午後03.bmp");
    // Forty names, each closed by a bar, in fixed order: 7 short and 7 full weekdays from Sunday,
    // 12 short and 12 full months, then AM and PM.
    const DateNames english = ParseDateNames(
        L"Sun|Mon|Tue|Wed|Thu|Fri|Sat|Sunday|Monday|Tuesday|Wednesday|Thursday|Friday|Saturday|Jan|Feb|Mar|Apr|May|Jun|"
        L"Jul|Aug|Sep|Oct|Nov|Dec|January|February|March|April|May|June|July|August|September|October|November|"
        L"December|AM|PM|");
    EXPECT_EQ(FileNameExample(L"%a %A %b %B %p", time, english), L"Wed Wednesday Dec December AM.bmp");
    EXPECT_EQ(FolderNameExample(L"%a%p/%B", afternoon, english), L"SunPM\\March");
}

// Compared as one whole text, so a changed tab, full-width space or line break fails too.
TEST(NameExamples, CommandList) {
    const wchar_t* const lines[] = {
        L"【コマンド一覧】：\n",
        L"　%Y\t：　年(4桁)\n",
        L"　%y\t：　年(下2桁)\n",
        L"　%m\t：　月 (01～12) \n",
        L"　%d\t：　日 (01～31) \n",
        L"　%H\t：　時 (00～23) \n",
        L"　%I\t：　時 (01～12) \n",
        L"　%M\t：　分 (00～59) \n",
        L"　%S\t：　秒 (00～59) \n",
        L"\n",
        L"【コマンド一覧(ファイル名のみ)】：\n",
        L"　%nX：　通番(Xに桁数(1～9)を指定)\n",
        L"\n",
        L"【使用不可文字】：\n",
        L"　\\　/　:　*　?　\"　<　>　|\n",
    };
    std::wstring text;
    for (const wchar_t* line : lines) text += line;
    EXPECT_EQ(kCommandListText, text);
}

}  // namespace
}  // namespace vistrel

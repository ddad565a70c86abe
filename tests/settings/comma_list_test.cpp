#include "settings/comma_list.h"

#include <gtest/gtest.h>

#include "capture/settings/capture_adjustments.h"
#include "settings/key_codes.h"
#include "settings/settings_schema.h"

namespace vistrel {
namespace {

TEST(CommaList, SplitAndJoin) {
    struct Case {
        std::wstring text;
        TextList entries;
        std::wstring joined;  // JoinComma(entries)
    };
    const Case cases[] = {
        {L"", {}, L""},
        {L"x", {L"x"}, L"x"},
        {L"x,", {L"x"}, L"x"},
        {L",,", {L"", L""}, L","},
        {L",x", {L"", L"x"}, L",x"},
        {L"640,480,", {L"640", L"480"}, L"640,480"},
        {L"1,3,4,89", {L"1", L"3", L"4", L"89"}, L"1,3,4,89"},
        {L"a b, c", {L"a b", L" c"}, L"a b, c"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitComma(c.text), c.entries) << testing::PrintToString(c.text);
        EXPECT_EQ(JoinComma(c.entries), c.joined);
    }
    EXPECT_EQ(JoinComma({L"", L"", L"word"}), L",,word");
}

TEST(CommaList, ListLimitCountsTheJoinedText) {
    EXPECT_TRUE(FitsListLimit({}));
    EXPECT_TRUE(FitsListLimit({std::wstring(kListLimit, L'9')}));
    EXPECT_FALSE(FitsListLimit({std::wstring(kListLimit + 1, L'9')}));
    EXPECT_TRUE(FitsListLimit({std::wstring(kListLimit - 2, L'9'), L"1"}));   // with its comma: 1023
    EXPECT_FALSE(FitsListLimit({std::wstring(kListLimit - 1, L'9'), L"1"}));  // 1024
}

TEST(CommaList, CommentsAreCompletedButNeverShortened) {
    TextList comments = SplitComma(L",,");
    CompleteComments(comments, 3);
    EXPECT_EQ(comments, (TextList{L"", L"", L""}));

    TextList one{L"only"};
    CompleteComments(one, 0);
    EXPECT_EQ(one, TextList{L"only"});
}

TEST(CommaList, CommonLengthOfUnequalLists) {
    const TextList h{L"1", L"2", L"3"}, v{L"1"}, c{L"a", L"b"};
    EXPECT_EQ(CommonLength({&h, &v, &c}), 1u);
    EXPECT_EQ(CommonLength({&h}), 3u);
    EXPECT_EQ(CommonLength({}), 0u);
}

TEST(CommaList, EntryToInt) {
    const std::pair<std::wstring, int> cases[] = {
        {L"640", 640},
        {L"-5", -5},
        {L" 12", 12},
        {L"12abc", 12},
        {L"abc", 0},
        {L"", 0},
        {L"99999999999", INT_MAX},
        {L"-99999999999", INT_MIN},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(EntryToInt(text), value) << testing::PrintToString(text);
}

TEST(SettingRules, Adjustments) {
    EXPECT_EQ(AdjustKind(0), 16);
    EXPECT_EQ(AdjustKind(0x10001), 0x10001);
    EXPECT_EQ(AdjustLineColor(16777215), 16777214);
    EXPECT_EQ(AdjustLineColor(255), 255);
    EXPECT_EQ(ClampLineBold(0), 1);
    EXPECT_EQ(ClampLineBold(-7), 1);
    EXPECT_EQ(ClampLineBold(25), 10);
    EXPECT_EQ(ClampLineBold(3), 3);
    EXPECT_EQ(SavePauseMs(-1), 0);
    EXPECT_EQ(SavePauseMs(300), 300);
    EXPECT_EQ(SavePauseMs(2000000000), 10000);
}

TEST(SettingRules, KeyCodeFromText) {
    EXPECT_EQ(KeyCodeFromText(L""), 0);
    EXPECT_EQ(KeyCodeFromText(L"E"), 'E');
    EXPECT_EQ(KeyCodeFromText(L"Esc"), 'E');
    EXPECT_EQ(KeyCodeFromText(L"s"), 115);  // F4, not S
    EXPECT_EQ(KeyCodeFromText(L"\t"), 9);
    EXPECT_EQ(KeyCodeFromText(L"\u00BA"), 0xBA);  // an OEM key stored as its own code
    EXPECT_EQ(KeyCodeFromText(L"\u3042"), 0);     // no virtual-key code: no key
}

TEST(SettingRules, DefaultImageFolder) {
    EXPECT_EQ(DefaultImageFolder(L"C:\\users\\me\\Documents"), L"C:\\users\\me\\Documents\\VistrelImage\\");
    EXPECT_EQ(DefaultImageFolder(L"D:\\"), L"D:\\VistrelImage\\");
}

}  // namespace
}  // namespace vistrel

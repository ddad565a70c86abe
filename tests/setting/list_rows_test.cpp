// The three menu lists as the settings dialog fills them when it opens.
#include "setting/list_rows.h"

#include <gtest/gtest.h>

namespace vistrel {
namespace {

using Rows = std::vector<std::wstring>;

// The texts go into the row as stored: a leading space, a plus sign or letters stay, and empty
// texts still leave the separators.
TEST(ListRows, RowTextsShowTheStoredTexts) {
    EXPECT_EQ(PairRowText(L"16", L"9", L"ワイド"), L"16 x 9 : ワイド");
    EXPECT_EQ(PairRowText(L" 3", L"+4", L""), L" 3 x +4 : ");
    EXPECT_EQ(PairRowText(L"", L"", L""), L" x  : ");
    EXPECT_EQ(ScaleRowText(L"50", L"半分"), L"50% : 半分");
    EXPECT_EQ(ScaleRowText(L"abc", L""), L"abc% : ");
}

// `rows` includes the new-entry row and the number lists do not, so a case has one row more than
// it has numbers.
struct PairCase {
    const char* what;
    TextList first, second, comments;
    Rows rows;
    std::vector<int> firstNumbers, secondNumbers;
};

// The number of entries is that of the shortest list: three widths with one height give a single
// row. In the last case the rows keep the odd texts while the numbers take what can be read: "
// 12px" gives 12, an empty text gives 0, and 99999999999 stops at the largest int, 2147483647.
TEST(ListRows, PairListTakesTheEntriesAllListsHave) {
    const PairCase cases[] = {
        {"defaults",
         {L"640", L"480", L"320"},
         {L"480", L"320", L"240"},
         {L"", L"", L""},
         {L"=== 新規追加 ===", L"640 x 480 : ", L"480 x 320 : ", L"320 x 240 : "},
         {640, 480, 320},
         {480, 320, 240}},
        {"no entries", {}, {}, {}, {L"=== 新規追加 ==="}, {}, {}},
        {"vertical list shorter",
         {L"1", L"2", L"3"},
         {L"4"},
         {L"a", L"b", L"c"},
         {L"=== 新規追加 ===", L"1 x 4 : a"},
         {1},
         {4}},
        {"comments longer", {L"1"}, {L"2"}, {L"a", L"b"}, {L"=== 新規追加 ===", L"1 x 2 : a"}, {1}, {2}},
        {"texts that are no plain numbers",
         {L" 12px", L"", L"-3"},
         {L"+7", L"x", L"99999999999"},
         {L"", L"", L""},
         {L"=== 新規追加 ===", L" 12px x +7 : ", L" x x : ", L"-3 x 99999999999 : "},
         {12, 0, -3},
         {7, 0, 2147483647}},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.what);
        const FilledMenuList list = FillPairList(c.first, c.second, c.comments);
        EXPECT_EQ(list.rows, c.rows);
        EXPECT_EQ(list.entries.first, c.firstNumbers);
        EXPECT_EQ(list.entries.second, c.secondNumbers);
        // Surplus comments are cut as well, so one index serves all the lists.
        EXPECT_EQ(list.entries.comments.size(), c.firstNumbers.size());
    }
}

TEST(ListRows, ScaleList) {
    const FilledMenuList list = FillScaleList({L"20", L" 40", L"1000"}, {L"", L"小", L"大", L"余り"});
    EXPECT_EQ(list.rows, (Rows{L"=== 新規追加 ===", L"20% : ", L" 40% : 小", L"1000% : 大"}));
    EXPECT_EQ(list.entries.first, (std::vector<int>{20, 40, 1000}));
    EXPECT_TRUE(list.entries.second.empty());
    EXPECT_EQ(list.entries.comments, (TextList{L"", L"小", L"大"}));

    // A scale without a comment is dropped here, unlike in ListEditor::Fill, which keeps the entry
    // with an empty comment.
    EXPECT_EQ(FillScaleList({L"50", L"60"}, {L"x"}).rows, (Rows{L"=== 新規追加 ===", L"50% : x"}));
}

}  // namespace
}  // namespace vistrel

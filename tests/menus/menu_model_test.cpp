/*
 * Pins down the pure logic behind the menus: item texts, ratio arithmetic, stepping through a
 * window list and choosing which windows are listed. The functions take plain values and return
 * results, so no window or menu has to exist and the tests can run in any order.
 */
#include "capture/menus/menu_model.h"

#include <gtest/gtest.h>

namespace vistrel {
namespace {

TEST(MenuModel, ItemTexts) {
    // Each number is padded on the right to four characters, so 640 becomes "640 " before " x ". A
    // longer one such as 12345 is kept whole, and the colon appears only with a caption.
    const std::tuple<std::wstring, std::wstring, std::wstring, std::wstring> sizes[] = {
        {L"640", L"480", L"", L"640  x 480 "},
        {L"1", L"1", L"正方形", L"1    x 1    : 正方形"},
        {L"148", L"100", L"ハガキ比率(横)", L"148  x 100  : ハガキ比率(横)"},
        {L"12345", L"1", L"", L"12345 x 1   "},
    };
    for (const auto& [w, h, caption, text] : sizes) EXPECT_EQ(SizeItemText(w, h, caption), text);

    EXPECT_EQ(ScaleItemText(L"20", L""), L"20 %");
    EXPECT_EQ(ScaleItemText(L"100", L""), L"100%");
    EXPECT_EQ(ScaleItemText(L"50", L"abc"), L"50 % : abc");
}

TEST(MenuModel, GreatestCommonDivisor) {
    EXPECT_EQ(GreatestCommonDivisor(640, 480), 160);
    EXPECT_EQ(GreatestCommonDivisor(500, 500), 500);
    EXPECT_EQ(GreatestCommonDivisor(7, 3), 1);
    EXPECT_EQ(GreatestCommonDivisor(0, 5), 5);
}

TEST(MenuModel, NextListedWrapsAndSkips) {
    // Indices 1, 3 and 4 are listed. From 4 forwards the search wraps to 0, skips it and gives 1;
    // a current index of -1 means no position yet, and a result of -1 that nothing is listed.
    const std::vector<bool> listed{false, true, false, true, true};
    struct Case {
        int current, direction, next;
    };
    const Case cases[] = {
        {-1, +1, 1}, {-1, -1, 4},              // right after a rebuild: topmost, bottom-most
        {1, +1, 3},  {3, +1, 4},  {4, +1, 1},  // wraps forward
        {1, -1, 4},  {4, -1, 3},               // wraps backward
    };
    for (const Case& c : cases) EXPECT_EQ(NextListed(listed, c.current, c.direction), c.next) << c.current;
    EXPECT_EQ(NextListed({false, false}, -1, 1), -1);
    EXPECT_EQ(NextListed({}, -1, 1), -1);
    EXPECT_EQ(NextListed({true}, 0, 1), 0);  // one window: stays on it
}

TEST(MenuModel, WindowFilter) {
    const WindowFacts ok{L"Editor", false, false, false, true};
    EXPECT_TRUE(ListWindow(ok));
    // Each case starts again from the accepted window and changes one fact, so a rejection can
    // have only that cause.
    WindowFacts w = ok;
    w.title = L"";
    EXPECT_FALSE(ListWindow(w));
    w = ok;
    w.title = L"Program Manager";
    EXPECT_FALSE(ListWindow(w));
    w = ok;
    w.hasParent = true;
    EXPECT_FALSE(ListWindow(w));
    w = ok;
    w.isOverlay = true;
    EXPECT_FALSE(ListWindow(w));
    w = ok;
    w.emptyRect = true;
    EXPECT_FALSE(ListWindow(w));
    w = ok;
    w.visible = false;
    EXPECT_FALSE(ListWindow(w));
}

}  // namespace
}  // namespace vistrel

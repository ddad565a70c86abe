// The three lists behind the capture program's context menus (fixed ratios, fixed sizes, saving scales) as the
// settings dialog holds and shows them when it opens: the entries as numbers and comments, and the list box rows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "settings/comma_list.h"

namespace vistrel {

// Row 0 of every list box stands for a new entry.
inline constexpr std::wstring_view kNewEntryRow = L"=== 新規追加 ===";

// Parallel arrays, one element per entry, in menu order. `second` stays empty for the scale list.
struct MenuListEntries {
    std::vector<int> first;   // horizontal part, width or percent
    std::vector<int> second;  // vertical part or height
    TextList comments;
};

struct FilledMenuList {
    MenuListEntries entries;
    std::vector<std::wstring> rows;  // kNewEntryRow, then one row per entry
};

// A ratio or fixed-size entry's row from the stored texts themselves, so a stored " 3" shows as " 3".
[[nodiscard]] std::wstring PairRowText(std::wstring_view first, std::wstring_view second, std::wstring_view comment);
// A scale entry's row: the percent, "%", the comment.
[[nodiscard]] std::wstring ScaleRowText(std::wstring_view percent, std::wstring_view comment);

// Only the entries that every list of the group has are taken: a hand-edited file may hold lists of unequal
// length, and no position past the end of one of them is read.
[[nodiscard]] FilledMenuList FillPairList(const TextList& first, const TextList& second, const TextList& comments);
[[nodiscard]] FilledMenuList FillScaleList(const TextList& percents, const TextList& comments);

}  // namespace vistrel

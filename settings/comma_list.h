// Comma lists of the settings file: entries joined by single commas, no escape.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vistrel {

using TextList = std::vector<std::wstring>;

// The capture program's split: an empty text gives no entries, and the empty
// text after a final comma is no entry ("x," -> {x}; ",," -> {"", ""}).
[[nodiscard]] TextList SplitComma(std::wstring_view text);

// One comma between consecutive entries, empty ones included.
[[nodiscard]] std::wstring JoinComma(const TextList& entries);

// The value that reads back as `entries`: JoinComma, and one more comma after a final empty entry, which the split
// would drop, unless CompleteComments to `completedTo` entries restores it (so the default comments ",," stay).
[[nodiscard]] std::wstring ListValue(const TextList& entries, std::size_t completedTo = 0);

// Appends empty comments until the comment list is as long as the group's
// first value list; a longer comment list is left as it is.
void CompleteComments(TextList& comments, std::size_t valueCount);

// Lists are read through a buffer of 1024 characters: a joined list longer than this comes back cut.
inline constexpr std::size_t kListLimit = 1023;

// The list, written as ListValue, reads back whole. Counted without completion, so a comment list that ends in an
// empty entry may be refused one character early.
[[nodiscard]] bool FitsListLimit(const TextList& list);

// Number of entries that every list of a group has: positions below it can be
// read in all of them (hand-edited files may hold lists of unequal length).
[[nodiscard]] std::size_t CommonLength(std::initializer_list<const TextList*> lists);

// Decimal value of a list entry; text that is no number counts as 0.
[[nodiscard]] int EntryToInt(std::wstring_view entry);

}  // namespace vistrel

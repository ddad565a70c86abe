/*
 * Turns comma-joined setting texts into entry lists and back. Splitting drops the empty text after
 * a final comma, so ListValue puts one more comma behind such an entry, and the length check
 * measures that same text after profile quoting. The other helpers cope with lists of unequal
 * length and with entries that are no numbers.
 */
#include "settings/comma_list.h"

#include "settings/profile_text.h"

#include <algorithm>
#include <climits>
#include <cwctype>

#include "settings/settings_store.h"

namespace vistrel {

TextList SplitComma(std::wstring_view text) {
    TextList entries;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t comma = text.find(L',', pos);
        if (comma == std::wstring_view::npos) comma = text.size();
        entries.emplace_back(text.substr(pos, comma - pos));
        pos = comma + 1;
    }
    return entries;
}

std::wstring JoinComma(const TextList& entries) {
    std::wstring joined;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i) joined += L',';
        joined += entries[i];
    }
    return joined;
}

std::wstring ListValue(const TextList& entries, std::size_t completedTo) {
    std::wstring value = JoinComma(entries);
    // {"x", ""} joins to "x,", which would split to {x} alone; "x,," splits to both entries again.
    if (!entries.empty() && entries.back().empty() && entries.size() > completedTo) value += L',';
    return value;
}

bool FitsListLimit(const TextList& list) {
    // As the file holds it: quotes around a list that needs them count too.
    return ProfileValueText(ListValue(list)).size() <= kListLimit;
}

void CompleteComments(TextList& comments, std::size_t valueCount) {
    if (comments.size() < valueCount) comments.resize(valueCount);
}

std::size_t CommonLength(std::initializer_list<const TextList*> lists) {
    std::size_t n = SIZE_MAX;
    for (const TextList* list : lists) n = std::min(n, list->size());
    return n == SIZE_MAX ? 0 : n;
}

int EntryToInt(std::wstring_view entry) {
    // Like the C library's decimal conversion: leading blanks, an optional
    // sign, then digits; saturates instead of overflowing.
    std::size_t i = 0;
    while (i < entry.size() && std::iswspace(entry[i])) ++i;
    bool negative = false;
    if (i < entry.size() && (entry[i] == L'-' || entry[i] == L'+')) negative = entry[i++] == L'-';
    long long value = 0;
    for (; i < entry.size() && entry[i] >= L'0' && entry[i] <= L'9'; ++i) {
        value = value * 10 + (entry[i] - L'0');
        // Checked after every digit, so value stays far below the long long limit however long the
        // entry is. "-2147483648" also leaves here, with INT_MIN as its exact value.
        if (value > INT_MAX) return negative ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(negative ? -value : value);
}

}  // namespace vistrel

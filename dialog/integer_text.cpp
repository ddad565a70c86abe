#include "dialog/integer_text.h"

#include <limits>

namespace dialog {

namespace {

bool is_blank(wchar_t c) {
    return c == L' ' || c == L'\t';
}

}  // namespace

std::optional<int> parse_integer(std::wstring_view text) {
    std::size_t i = 0;
    while (i < text.size() && is_blank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';

    // Accumulated as a negative number, so that the smallest int fits.
    long long value = 0;
    const std::size_t first_digit = i;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        value = value * 10 - (text[i] - L'0');
        if (value < static_cast<long long>(std::numeric_limits<int>::min())) return std::nullopt;
    }
    if (i == first_digit) return std::nullopt;
    while (i < text.size() && is_blank(text[i])) ++i;
    if (i != text.size()) return std::nullopt;

    if (!negative) {
        if (-value > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(-value);
    }
    return static_cast<int>(value);
}

std::wstring format_integer(int value) {
    return std::to_wstring(value);
}

}  // namespace dialog

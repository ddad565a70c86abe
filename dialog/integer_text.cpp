/*
 * Converts between the text of an edit field and an int. Parsing moves one index through the text
 * and must end exactly at its end, so "12x" is refused, not read as 12.
 */
#include "dialog/integer_text.h"

#include <limits>

namespace vistrel::dialog {

namespace {

bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t';
}

}  // namespace

std::optional<int> ParseInteger(std::wstring_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';

    // Accumulated as a negative number, so that the smallest int fits.
    long long value = 0;
    const std::size_t firstDigit = i;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        value = value * 10 - (text[i] - L'0');
        // Tested after each digit, so the sum cannot overflow long long however many digits
        // follow.
        if (value < static_cast<long long>(std::numeric_limits<int>::min())) return std::nullopt;
    }
    if (i == firstDigit) return std::nullopt;
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i != text.size()) return std::nullopt;

    if (!negative) {
        // 2147483648 gets through the loop, since its negative is the smallest int; without a
        // minus sign it is one too large.
        if (-value > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(-value);
    }
    return static_cast<int>(value);
}

std::wstring FormatInteger(int value) {
    return std::to_wstring(value);
}

}  // namespace vistrel::dialog

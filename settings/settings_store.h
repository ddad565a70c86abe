// Where settings are read from and written to: one key per call, by section
// and key, as the private-profile functions do it.
#pragma once

#include <cstddef>
#include <string>

namespace vistrel {

// What to write so that ReadText gives `value` back whole: readers drop the blanks around a value (Wine also VT, FF
// and 0x1A) and one pair of enclosing quotes, so a value that would lose either is written inside double quotes.
[[nodiscard]] inline std::wstring StoredValue(const std::wstring& value) {
    const auto blank = [](wchar_t c) { return c == L' ' || c == L'\t' || c == L'\v' || c == L'\f' || c == L'\x1a'; };
    const auto quote = [](wchar_t c) { return c == L'"' || c == L'\''; };
    const bool changes =
        !value.empty() && (blank(value.front()) || blank(value.back()) ||
                           (value.size() >= 2 && quote(value.front()) && value.back() == value.front()));
    return changes ? L'"' + value + L'"' : value;
}

class SettingsStore {
public:
    // Read whole, however long: a reader that keeps everything asks for this many characters.
    static constexpr std::size_t kWhole = static_cast<std::size_t>(-1);

    virtual ~SettingsStore() = default;

    // The key's integer: a leading sign and digits; text that is no number is 0; a missing key is the fallback.
    [[nodiscard]] virtual int ReadInt(const wchar_t* section, const wchar_t* key, int fallback) const = 0;
    // At most maxChars characters come back; a longer value is cut. A missing key is the fallback.
    // Blanks around the value and a pair of enclosing quotes are not part of it.
    [[nodiscard]] virtual std::wstring ReadText(const wchar_t* section, const wchar_t* key,
                                                const std::wstring& fallback, std::size_t maxChars) const = 0;
    virtual bool WriteText(const wchar_t* section, const wchar_t* key, const std::wstring& value) = 0;
};

}  // namespace vistrel

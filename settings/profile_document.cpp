/*
 * Holds a settings text as lines and reads or changes single values in it, leaving the other lines
 * as they were. A lookup finds the section's header, then searches down to the next header; the
 * first match wins for sections and keys alike. Reading trims and unquotes the value, while
 * writing replaces the key's line, adds one to the section or appends a new section, and sets
 * changed_ only when the lines change.
 */
#include "settings/profile_document.h"

#include <algorithm>
#include <climits>
#include <cwctype>

namespace vistrel {

namespace {

// What the readers trim around names and values: blanks and control characters.
bool Blank(wchar_t c) {
    return c <= L' ';
}

std::wstring_view Trim(std::wstring_view text) {
    while (!text.empty() && Blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && Blank(text.back())) text.remove_suffix(1);
    return text;
}

bool SameName(std::wstring_view a, std::wstring_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
               return std::towlower(static_cast<wint_t>(x)) == std::towlower(static_cast<wint_t>(y));
           });
}

// The name of a section header ("[name]"), or none when the line is no header.
std::optional<std::wstring_view> HeaderName(std::wstring_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != L'[') return std::nullopt;
    line.remove_prefix(1);
    // Without a closing bracket find gives npos and the rest of the line is the name, so "[a"
    // still opens section a.
    return Trim(line.substr(0, line.find(L']')));
}

// The name of a key line ("name=value"); a line without '=' is all name.
std::wstring_view KeyName(std::wstring_view line) {
    return Trim(line.substr(0, line.find(L'=')));
}

}  // namespace

ProfileDocument::ProfileDocument(std::wstring_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find_first_of(L"\r\n", at), text.size());
        lines_.emplace_back(text.substr(at, end - at));
        at = end;
        // CR LF, a lone CR and a lone LF each end one line. Empty lines are kept as entries, but a
        // break at the very end of the text adds none.
        if (at < text.size() && text[at] == L'\r') ++at;
        if (at < text.size() && text[at] == L'\n') ++at;
    }
}

std::optional<std::size_t> ProfileDocument::FindSection(std::wstring_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (const auto name = HeaderName(lines_[i]); name && SameName(*name, section)) return i;
    return std::nullopt;
}

std::optional<std::size_t> ProfileDocument::FindKey(std::size_t header, std::wstring_view key) const {
    for (std::size_t i = header + 1; i < lines_.size() && !HeaderName(lines_[i]); ++i) {
        const std::wstring_view text = lines_[i];
        // KeyName takes a line without '=' whole, so the '=' is tested first; RawValue and
        // WriteText rely on finding one in the returned line.
        if (text.find(L'=') != std::wstring_view::npos && SameName(KeyName(text), key)) return i;
    }
    return std::nullopt;
}

std::optional<std::wstring_view> ProfileDocument::RawValue(std::wstring_view section, std::wstring_view key) const {
    const auto header = FindSection(section);
    if (!header) return std::nullopt;
    const auto line = FindKey(*header, key);
    if (!line) return std::nullopt;
    const std::wstring_view text = lines_[*line];
    return text.substr(text.find(L'=') + 1);
}

std::wstring ProfileDocument::ReadText(const wchar_t* section, const wchar_t* key, const std::wstring& fallback,
                                       std::size_t maxChars) const {
    const auto raw = RawValue(section, key);
    if (!raw) return fallback.substr(0, maxChars);
    std::wstring_view value = Trim(*raw);
    // Trimming came first, so blanks inside the quotes survive. The size test keeps a lone quote
    // character from counting as its own closing one, and just one pair is removed.
    if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::wstring(value.substr(0, maxChars));
}

int ProfileDocument::ReadInt(const wchar_t* section, const wchar_t* key, int fallback) const {
    // The fallback is for a missing key only; a key with an empty or non-numeric value reads as 0.
    if (!RawValue(section, key)) return fallback;
    const std::wstring value = ReadText(section, key, L"", kWhole);
    std::size_t i = 0;
    const bool negative = i < value.size() && value[i] == L'-';
    if (i < value.size() && (value[i] == L'-' || value[i] == L'+')) ++i;
    long long n = 0;
    for (; i < value.size() && value[i] >= L'0' && value[i] <= L'9'; ++i)
        n = std::min<long long>(n * 10 + (value[i] - L'0'), INT_MAX + 1LL);
    if (negative) return static_cast<int>(-n);
    return static_cast<int>(std::min<long long>(n, INT_MAX));
}

bool ProfileDocument::WriteText(const wchar_t* section, const wchar_t* key, const std::wstring& value) {
    // Cut at the first line break, since the rest would become lines of its own when the text is
    // read again.
    const std::wstring line = std::wstring(key) + L"=" + value.substr(0, value.find_first_of(L"\r\n"));
    const auto header = FindSection(section);
    if (!header) {
        if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.emplace_back();
        lines_.push_back(L"[" + std::wstring(section) + L"]");
        lines_.push_back(line);
        changed_ = true;
        return true;
    }
    if (const auto at = FindKey(*header, key)) {
        // A line that already holds the value keeps its own spelling.
        const std::wstring_view held = lines_[*at];
        // The raw texts are compared, quotes included: a held "x" in quotes differs from a bare x
        // and is replaced.
        if (Trim(held.substr(held.find(L'=') + 1)) == Trim(std::wstring_view(line).substr(line.find(L'=') + 1)))
            return true;
        lines_[*at] = line;
        changed_ = true;
        return true;
    }
    // After the section's last line that is not blank.
    std::size_t after = *header;
    // For the lines "[a]", "k=1", "", "[b]" the new line goes in at index 2, keeping the blank
    // line before the next header. In a section without entries it lands directly below the
    // header.
    for (std::size_t i = *header + 1; i < lines_.size() && !HeaderName(lines_[i]); ++i)
        if (!Trim(lines_[i]).empty()) after = i;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(after + 1), line);
    changed_ = true;
    return true;
}

std::wstring ProfileDocument::Text() const {
    std::wstring text;
    for (const std::wstring& line : lines_) {
        text += line;
        text += L"\r\n";
    }
    return text;
}

}  // namespace vistrel

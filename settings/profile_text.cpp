#include "settings/profile_text.h"

namespace vistrel {

namespace {

// Blanks and control characters: what the readers trim (space, tab, vertical tab, form feed, 0x1A ...).
bool Trimmed(wchar_t c) {
    return c <= L' ';
}

bool Quote(wchar_t c) {
    return c == L'"' || c == L'\'';
}

}  // namespace

std::wstring ProfileValueText(std::wstring_view value) {
    if (value.empty()) return {};
    const bool keepsEnds = !Trimmed(value.front()) && !Trimmed(value.back());
    const bool enclosed = value.size() >= 2 && Quote(value.front()) && value.back() == value.front();
    if (keepsEnds && !enclosed) return std::wstring(value);
    std::wstring quoted;
    quoted.reserve(value.size() + 2);
    quoted += L'"';
    quoted += value;
    quoted += L'"';
    return quoted;
}

}  // namespace vistrel

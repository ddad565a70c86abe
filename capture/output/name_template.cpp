/*
 * Expands folder and file name templates in two passes. FormatTime writes the date fields and
 * leaves serial tokens in place; FormatSerial fills those in afterwards, so one dated pattern can
 * be tried with several numbers. Both scan left to right and never rescan what they have written.
 * MakeLocalTime works out the weekday and day of the year that the week tokens depend on.
 */
#include "capture/output/name_template.h"

#include <array>

namespace vistrel {
namespace {

// Decimal, zero-padded to at least `width` characters like printf's %0*lld.
void AppendNumber(std::wstring& out, int64_t value, int width) {
    wchar_t digits[24];
    int n = 0;
    // Negating in unsigned arithmetic keeps INT64_MIN defined.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    do {
        digits[n++] = static_cast<wchar_t>(L'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    // The sign takes one place of the width, so -5 at width 3 becomes -05.
    if (value < 0) {
        out += L'-';
        --width;
    }
    for (int pad = width - n; pad > 0; --pad) out += L'0';
    while (n > 0) out += digits[--n];
}

// Brings a negative value into 0 to modulus - 1 too, which % alone does not: -1 with 7 gives 6.
int Wrap(int value, int modulus) {
    return (value % modulus + modulus) % modulus;
}

template <std::size_t N>
std::wstring_view Pick(const std::array<std::wstring, N>& names, int index) {
    // A month outside 1 to 12 writes no name instead of reading past the array.
    return index >= 0 && static_cast<std::size_t>(index) < N ? std::wstring_view(names[index]) : std::wstring_view{};
}

// Appends the field of `token`; false when `token` is not a date token.
bool AppendDateField(std::wstring& out, wchar_t token, const LocalTime& t, const DateNames& names) {
    const int weekday = Wrap(t.weekday, 7);
    switch (token) {
        case L'Y': AppendNumber(out, t.year, 1); break;
        case L'y': AppendNumber(out, Wrap(t.year, 100), 2); break;
        case L'm': AppendNumber(out, t.month, 2); break;
        case L'b': out += Pick(names.monthsShort, t.month - 1); break;
        case L'B': out += Pick(names.months, t.month - 1); break;
        case L'd': AppendNumber(out, t.day, 2); break;
        case L'w': AppendNumber(out, weekday, 1); break;
        case L'a': out += names.weekdaysShort[weekday]; break;
        case L'A': out += names.weekdays[weekday]; break;
        case L'H': AppendNumber(out, t.hour, 2); break;
        case L'I': AppendNumber(out, Wrap(t.hour, 12) == 0 ? 12 : Wrap(t.hour, 12), 2); break;
        case L'p': out += t.hour < 12 ? names.am : names.pm; break;
        case L'M': AppendNumber(out, t.minute, 2); break;
        case L'S': AppendNumber(out, t.second, 2); break;
        case L'j': AppendNumber(out, int64_t{t.yearDay} + 1, 3); break;
        // Weeks start on Sunday and the days before the first one are week 0: Thursday 1 January
        // gives (0 + 7 - 4) / 7 = 0, Sunday the 4th (3 + 7 - 0) / 7 = 1.
        case L'U': AppendNumber(out, (int64_t{t.yearDay} + 7 - weekday) / 7, 2); break;
        // The same count with weeks from Monday: (weekday + 6) % 7 turns Monday into 0 and Sunday
        // into 6.
        case L'W': AppendNumber(out, (int64_t{t.yearDay} + 7 - (weekday + 6) % 7) / 7, 2); break;
        default: return false;
    }
    return true;
}

// Width of the serial token at `pattern[i]`, or 0 when there is none.
int SerialWidthAt(std::wstring_view pattern, std::size_t i) {
    if (pattern.size() - i < 3 || pattern[i] != L'%' || pattern[i + 1] != L'n') return 0;
    const wchar_t digit = pattern[i + 2];
    return digit >= L'1' && digit <= L'9' ? digit - L'0' : 0;
}

// Days since 1970-01-01 in the Gregorian calendar. The year is counted from March, which puts the
// leap day at its end, so month lengths follow one formula: 1 March is day 0 and 1 January day
// 306.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    y -= m <= 2;
    // Rounds down for negative years as well, which keeps yearOfEra within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    const int64_t dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

}  // namespace

LocalTime MakeLocalTime(int year, int month, int day, int hour, int minute, int second) {
    const int64_t days = DaysFromCivil(year, month, day);
    LocalTime t{year, month, day, hour, minute, second, 0, 0};
    t.weekday = static_cast<int>(((days + 4) % 7 + 7) % 7);  // 1970-01-01 was a Thursday
    t.yearDay = static_cast<int>(days - DaysFromCivil(year, 1, 1));
    return t;
}

DateNames ParseDateNames(std::wstring_view list) {
    std::size_t start = 0;
    // The next name, or the empty text once the list has no more.
    const auto next = [&]() -> std::wstring {
        const std::size_t end = list.find(L'|', start);
        // A name without its closing bar counts as absent, and start stays put, so every later
        // call returns empty too.
        if (end == std::wstring_view::npos) return {};
        std::wstring name(list.substr(start, end - start));
        start = end + 1;
        return name;
    };
    DateNames names;
    for (std::wstring& name : names.weekdaysShort) name = next();
    for (std::wstring& name : names.weekdays) name = next();
    for (std::wstring& name : names.monthsShort) name = next();
    for (std::wstring& name : names.months) name = next();
    names.am = next();
    names.pm = next();
    return names;
}

std::wstring FormatTime(std::wstring_view tmpl, const LocalTime& time, const DateNames& names) {
    std::wstring out;
    for (std::size_t i = 0; i < tmpl.size(); ++i) {
        if (tmpl[i] == L'%' && i + 1 < tmpl.size() && AppendDateField(out, tmpl[i + 1], time, names)) {
            ++i;
        } else {
            out += tmpl[i];
        }
        // PlanOutputPath answers an empty file name pattern with its default template.
        if (out.size() > kMaxExpansion) return {};
    }
    return out;
}

std::wstring FormatSerial(std::wstring_view pattern, int64_t serial) {
    std::wstring out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (const int width = SerialWidthAt(pattern, i)) {
            AppendNumber(out, serial, width);
            i += 2;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

bool HasSerialToken(std::wstring_view pattern) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // The same test as in FormatSerial, so the two agree on what a token is.
        if (SerialWidthAt(pattern, i)) return true;
    }
    return false;
}

}  // namespace vistrel

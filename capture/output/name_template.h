#pragma once

// Name templates of the image folder and file names.
//
// A percent sign followed by one of the 17 letters Y y m b B d w a A H I p M S
// j U W is a date token. In file names, a percent sign followed by n and a
// digit D from 1 to 9 is the serial number, zero-padded to at least D digits.
// Every other character, including every other percent sign, is copied as it
// is: "%%" stays "%%", "%%Y" is a percent sign and the year, "%n10" is a
// one-digit serial followed by 0. Templates are walked directly; no template
// text ever reaches a printf- or strftime-style formatter.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vistrel {

// Broken-down local time.
struct LocalTime {
    int year = 1970;  // with century
    int month = 1;    // 1-12
    int day = 1;      // 1-31
    int hour = 0;     // 0-23
    int minute = 0;
    int second = 0;
    int weekday = 4;  // 0-6, Sunday is 0
    int yearDay = 0;  // 0-365, 1 January is 0
};

// A LocalTime with weekday and yearDay worked out from the date.
[[nodiscard]] LocalTime MakeLocalTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// The names the date tokens write, in the interface language: the programs read them from their string tables.
struct DateNames {
    std::array<std::wstring, 7> weekdaysShort;  // %a, Sunday first
    std::array<std::wstring, 7> weekdays;       // %A
    std::array<std::wstring, 12> monthsShort;   // %b, January first
    std::array<std::wstring, 12> months;        // %B
    std::wstring am;                            // %p before noon
    std::wstring pm;                            // %p from noon
};

// The names from one text that lists them in the order of DateNames, each followed by '|'. Names the text lacks
// stay empty.
[[nodiscard]] DateNames ParseDateNames(std::wstring_view list);

// An expansion longer than this gives the empty text.
inline constexpr std::size_t kMaxExpansion = 127;

// Replaces the date tokens by the fields of `time`, the names (%a %A %b %B %p)
// from `names`. Numbers as strftime gives them (%U and %W week numbers, %j day
// of the year, %I 01-12). Serial tokens are left for FormatSerial.
[[nodiscard]] std::wstring FormatTime(std::wstring_view tmpl, const LocalTime& time, const DateNames& names);

// Replaces every serial token "%n1".."%n9" of `pattern` (a FormatTime result)
// by `serial`, zero-padded like printf's %0Dd (a minus sign counts in the
// width). All serial tokens show the same number.
[[nodiscard]] std::wstring FormatSerial(std::wstring_view pattern, int64_t serial);

[[nodiscard]] bool HasSerialToken(std::wstring_view pattern);

}  // namespace vistrel

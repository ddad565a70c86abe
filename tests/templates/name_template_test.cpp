/*
 * Expands name templates for fixed times and compares the results with written-out names and with
 * the C library. FormatTime replaces the date fields using a list of date names, and FormatSerial
 * then fills in the serial number. What neither of them knows stays in the name as text. The
 * expansion has a length limit, and a result beyond it is given up as a whole instead of being
 * cut.
 */
#include "capture/output/name_template.h"

#include "tests/templates/japanese_date_names.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

namespace vistrel {
namespace {

// Dates go first, so a serial token can arise from a date: on the 17th "%n%d" becomes "%n17", and
// with serial 7 that gives "77".
std::wstring ExpandFileName(std::wstring_view tmpl, const LocalTime& t, int64_t serial) {
    return FormatSerial(FormatTime(tmpl, t, kJapaneseDateNames), serial);
}

TEST(NameTemplate, Expansion) {
    const LocalTime dec17 = MakeLocalTime(2011, 12, 17, 15, 4, 5);  // a Saturday
    // This Sunday is the first day of week 01 for %U, which counts from Sundays, but still lies in
    // week 00 for %W, which counts from Mondays.
    const LocalTime newYear = MakeLocalTime(2012, 1, 1, 0, 30, 0);  // a Sunday
    // 127 characters is the longest expansion that is kept.
    const std::wstring x127(127, L'x');
    std::wstring years31, years31Expanded;
    // 31 years expand to 124 characters. Three more letters still fit, another year makes 128 and
    // empties the result, although the template itself is far shorter: the limit applies to the
    // expanded text.
    for (int i = 0; i < 31; ++i) {
        years31 += L"%Y";
        years31Expanded += L"2011";
    }

    struct Case {
        std::wstring tmpl;
        bool fileName;  // false: folder template, no serial tokens
        LocalTime time;
        int64_t serial;
        std::wstring want;
    } cases[] = {
        {L"%Y-%m-%d", false, dec17, 0, L"2011-12-17"},
        {L"%Y%Y", false, dec17, 0, L"20112011"},
        {L"%%", false, dec17, 0, L"%%"},
        {L"%", false, dec17, 0, L"%"},
        {L"100%", true, dec17, 1, L"100%"},
        {L"%%Y", false, dec17, 0, L"%2011"},
        {L"%x %c %#d %E %", false, dec17, 0, L"%x %c %#d %E %"},
        {L"%y %m %d %w %H %I %M %S %j %U %W", false, dec17, 0, L"11 12 17 6 15 03 04 05 351 50 50"},
        {L"%y %m %d %w %H %I %M %S %j %U %W", false, newYear, 0, L"12 01 01 0 00 12 30 00 001 01 00"},
        {L"%a %A %b %B %p", false, dec17, 0, L"土 土曜日 12月 12月 午後"},
        {L"%a %A %b %B %p", false, newYear, 0, L"日 日曜日 1月 1月 午前"},
        {L"%n3", true, dec17, 7, L"007"},
        {L"%n3", true, dec17, 1234, L"1234"},
        {L"%n0 %nA %n", true, dec17, 7, L"%n0 %nA %n"},
        {L"%n10", true, dec17, 7, L"70"},
        {L"%%n2", true, dec17, 7, L"%07"},
        {L"%n4", false, dec17, 7, L"%n4"},
        {L"a%n2b%n5", true, dec17, 3, L"a03b00003"},
        {L"%n4", true, dec17, -5, L"-005"},
        {L"%n1", true, dec17, -5, L"-5"},
        {L"%n9", true, dec17, 2147483647, L"2147483647"},
        // printf and strftime conversions stay text; none of them is ever interpreted
        {L"%s%d%x%n%n1%ls%*d", true, dec17, 7, L"%s17%x%n7%ls%*d"},
        // serial tokens are recognised after the date fields are in place
        {L"%n%d", true, dec17, 7, L"77"},
        {x127, true, dec17, 7, x127},
        {x127 + L"x", true, dec17, 7, L""},
        {years31 + L"abc", false, dec17, 0, years31Expanded + L"abc"},
        {years31 + L"%Y", false, dec17, 0, L""},
        {x127.substr(3) + L"%n4", true, dec17, 12345, x127.substr(3) + L"12345"},
        {x127.substr(2) + L"%n4", true, dec17, 1, L""},
        {L"", true, dec17, 1, L""},
    };
    // The limit is checked before the serial goes in. 124 letters plus "%n4" make 127 and pass,
    // then grow to 129 with 12345; one letter more is refused. The digit after %n is a least width
    // that includes the minus sign, and only one digit belongs to the token, so "%n10" with serial
    // 7 gives "70".
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "template \"" << c.tmpl << "\" serial " << c.serial);
        const std::wstring got =
            c.fileName ? ExpandFileName(c.tmpl, c.time, c.serial) : FormatTime(c.tmpl, c.time, kJapaneseDateNames);
        EXPECT_EQ(got, c.want);
    }
}

// Names come from the list in order, short and long months apart; a list that ends early leaves the rest empty.
TEST(NameTemplate, DateNamesFromAList) {
    std::wstring list;
    for (int i = 0; i < 40; ++i) list += L"n" + std::to_wstring(i) + L"|";
    const LocalTime dec17 = MakeLocalTime(2011, 12, 17, 15, 4, 5);  // a Saturday
    // The 40 names are 7 short and 7 long weekdays, 12 short and 12 long months, and two halves of
    // the day. December is therefore 14 + 11 = 25 and 26 + 11 = 37.
    EXPECT_EQ(FormatTime(L"%a %A %b %B %p", dec17, ParseDateNames(list)), L"n6 n13 n25 n37 n39");
    EXPECT_EQ(FormatTime(L"%p", MakeLocalTime(2011, 12, 17, 11, 59, 59), ParseDateNames(list)), L"n38");

    const DateNames part = ParseDateNames(L"Sun|Mon|Tue");
    EXPECT_EQ(part.weekdaysShort[1], L"Mon");
    EXPECT_EQ(part.weekdaysShort[2], L"") << "a name needs its separator";
    EXPECT_EQ(FormatTime(L"[%A%B%p]", dec17, part), L"[]");
}

// The numeric fields and the calendar agree with the C library's strftime
// for every day of 1999-2032 (leap years, years starting on each weekday).
TEST(NameTemplate, NumericFieldsMatchStrftime) {
    for (int year = 1999; year <= 2032; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 31; ++day) {
                std::tm tm{};
                tm.tm_year = year - 1900;
                tm.tm_mon = month - 1;
                tm.tm_mday = day;
                // 5 and 24 share no factor, so the days of a month run through every hour,
                // midnight and noon included.
                tm.tm_hour = (day * 5) % 24;
                tm.tm_min = day;
                tm.tm_sec = month;
                tm.tm_isdst = 0;
                const std::time_t when = std::mktime(&tm);  // normalises 31 April and fills weekday and day of year
                ASSERT_NE(when, std::time_t(-1));
                // A changed day means that the date does not exist, such as 30 February.
                if (tm.tm_mday != day) continue;
                char want[64];
                ASSERT_GT(std::strftime(want, sizeof want, "%Y %y %m %d %w %H %I %M %S %j %U %W", &tm), 0u);

                const LocalTime t = MakeLocalTime(year, month, day, tm.tm_hour, tm.tm_min, tm.tm_sec);
                ASSERT_EQ(t.weekday, tm.tm_wday) << year << '-' << month << '-' << day;
                ASSERT_EQ(t.yearDay, tm.tm_yday) << year << '-' << month << '-' << day;
                const std::wstring got = FormatTime(L"%Y %y %m %d %w %H %I %M %S %j %U %W", t, kJapaneseDateNames);
                // These fields give only ASCII digits, so widening byte by byte is enough.
                ASSERT_EQ(got, std::wstring(want, want + std::char_traits<char>::length(want)))
                    << year << '-' << month << '-' << day;
            }
        }
    }
}

TEST(NameTemplate, SerialTokenDetection) {
    EXPECT_TRUE(HasSerialToken(L"shot-%n1"));
    // The first percent sign is plain text and the token begins at the second.
    EXPECT_TRUE(HasSerialToken(L"%%n9"));
    EXPECT_FALSE(HasSerialToken(L"%n0%nA%n"));
    EXPECT_FALSE(HasSerialToken(L""));
}

}  // namespace
}  // namespace vistrel

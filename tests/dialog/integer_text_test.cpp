/*
 * Checks the reading of integers typed by a user and the messages shown when a check fails. The
 * parser gives either the number or an empty result, with no partial value. The messages are
 * compared as a text id together with its filled-in arguments, so the tests do not depend on the
 * wording.
 */
#include "dialog/integer_text.h"

#include <gtest/gtest.h>

#include <optional>

#include "dialog/exchange_messages.h"
#include "dialog/text_ids.h"

namespace vistrel {
namespace {

struct ParseCase {
    const wchar_t* text;
    std::optional<int> expected;
};

TEST(ParseInteger, AcceptsBlanksSignAndDigitsOnly) {
    // Blanks may surround the number but not split it or follow the sign. The smallest int is
    // written as -2147483647 - 1 because 2147483648 does not fit an int literal. One step beyond
    // either end is refused rather than wrapped or clamped.
    const ParseCase cases[] = {
        {L"0", 0},
        {L"350", 350},
        {L"  42  ", 42},
        {L"\t7", 7},
        {L"-5", -5},
        {L"+5", 5},
        {L" -0012 ", -12},
        {L"2147483647", 2147483647},
        {L"-2147483648", -2147483647 - 1},
        {L"", std::nullopt},
        {L"   ", std::nullopt},
        {L"-", std::nullopt},
        {L"a", std::nullopt},
        {L"12a", std::nullopt},
        {L"1 2", std::nullopt},
        {L"- 5", std::nullopt},
        {L"1.5", std::nullopt},
        {L"0x10", std::nullopt},
        {L"１２", std::nullopt},  // full-width digits
        {L"2147483648", std::nullopt},
        {L"-2147483649", std::nullopt},
        {L"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(dialog::ParseInteger(c.text), c.expected) << "text: \"" << c.text << '"';
}

TEST(ExchangeMessages, FillTheBounds) {
    EXPECT_EQ(dialog::NotAnIntegerMessage(), (dialog::UiMessage{IDS_DIALOG_NOT_AN_INTEGER, {}}));
    // The bounds become decimal text, the lower one first.
    EXPECT_EQ(dialog::IntegerRangeMessage(0, 9999), (dialog::UiMessage{IDS_DIALOG_INTEGER_RANGE, {L"0", L"9999"}}));
    EXPECT_EQ(dialog::IntegerRangeMessage(-5, 10), (dialog::UiMessage{IDS_DIALOG_INTEGER_RANGE, {L"-5", L"10"}}));
    EXPECT_EQ(dialog::TextLengthMessage(30), (dialog::UiMessage{IDS_DIALOG_TEXT_LENGTH, {L"30"}}));
}

}  // namespace
}  // namespace vistrel

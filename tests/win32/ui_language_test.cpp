/*
 * Checks how a Windows display language selects one of two interface languages, how texts are
 * looked up by number and how arguments fill their markers. Expected texts depend on the language
 * of the user running the test, so the lookups hold on a Japanese system and on others.
 */
#include "win32/ui_language.h"

#include <gtest/gtest.h>

namespace vistrel::win32 {
namespace {

TEST(UiLanguage, JapaneseOnlyForAJapaneseDisplayLanguage) {
    EXPECT_EQ(UiLanguageFor(MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN)), UiLanguage::Japanese);
    EXPECT_EQ(UiLanguageFor(MAKELANGID(LANG_JAPANESE, SUBLANG_NEUTRAL)), UiLanguage::Japanese);
    EXPECT_EQ(UiLanguageFor(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)), UiLanguage::English);
    EXPECT_EQ(UiLanguageFor(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN)), UiLanguage::English);
    EXPECT_EQ(UiLanguageFor(MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED)), UiLanguage::English);
}

TEST(UiLanguage, TextsComeFromTheInterfaceLanguageAndFallBackToTheOther) {
    const bool japanese = CurrentUiLanguage() == UiLanguage::Japanese;
    EXPECT_EQ(CurrentUiLanguage(), UiLanguageFor(GetUserDefaultUILanguage()));
    EXPECT_EQ(UiText(1), japanese ? L"保存" : L"Save");
    EXPECT_EQ(UiText(2), L"Only English");
    EXPECT_EQ(UiText(3), L"");    // in a block that exists, but not there
    EXPECT_EQ(UiText(100), L"");  // in no block
    // The English text uses the second argument first, so word order belongs to the pattern and
    // not to the caller.
    EXPECT_EQ(UiText(33, {L"a.png", L"C:\\"}), japanese ? L"a.png の C:\\ (100%)" : L"C:\\ of a.png (100%)");
}

TEST(UiLanguage, ArgumentsReplaceTheirMarkersOnly) {
    const struct {
        const wchar_t* pattern;
        const wchar_t* expected;
    } cases[] = {
        {L"%1-%2-%1", L"x-yy-x"},
        {L"%3 stays", L"%3 stays"},  // no third argument
        {L"100%% and %", L"100% and %"},
        {L"%%1", L"%1"},
        {L"", L""},
    };
    // %1 becomes x and %2 becomes yy. A doubled percent sign is consumed as a pair, so %%1 gives
    // %1 and not %x.
    for (const auto& c : cases) EXPECT_EQ(InsertArguments(c.pattern, {L"x", L"yy"}), c.expected) << c.pattern;
}

}  // namespace
}  // namespace vistrel::win32

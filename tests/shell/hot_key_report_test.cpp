/*
 * Feeds one HotKeyReport a series of registration results and checks its two outputs: the
 * combination to announce, returned once for each one that fails, and the combination the tooltip
 * names, which follows the latest result. The steps share the report, so their order is part of
 * the test.
 */
#include "capture/shell/hot_key_report.h"

#include <gtest/gtest.h>

namespace vistrel {
namespace {

TEST(HotKeyReport, OneBalloonPerFailedCombinationAndRunWhileTheTooltipFollowsTheLastResult) {
    HotKeyReport report;
    EXPECT_FALSE(report.Registered(L"Ctrl + Shift + E", true));
    EXPECT_FALSE(report.failedCombination());

    // step: combination, registered, balloon expected, combination the tooltip names afterwards
    struct Step {
        const wchar_t* combination;
        bool ok;
        bool balloon;
        const wchar_t* named;
    };
    const Step steps[] = {
        {L"Ctrl + Shift + E", false, true, L"Ctrl + Shift + E"},
        {L"Ctrl + Shift + E", false, false, L"Ctrl + Shift + E"},  // a retry
        {L"Ctrl + Alt + Q", false, true, L"Ctrl + Alt + Q"},       // changed, held too
        {L"Ctrl + Alt + Q", true, false, nullptr},                 // its holder let go
        {L"Ctrl + Shift + E", false, false, L"Ctrl + Shift + E"},  // announced already
        {L"Ctrl + Shift + E", true, false, nullptr},
    };
    for (const Step& s : steps) {
        const auto announce = report.Registered(s.combination, s.ok);
        EXPECT_EQ(announce.has_value(), s.balloon) << s.combination << " " << s.ok;
        if (announce) {
            EXPECT_EQ(*announce, s.combination);
        }
        // A success clears the named combination but not the memory of what was announced, so the
        // fifth step names Ctrl + Shift + E again without a balloon.
        EXPECT_EQ(report.failedCombination().value_or(L"-"), s.named ? s.named : L"-") << s.combination << " " << s.ok;
        EXPECT_EQ(report.failed(), !s.ok);
    }
}

}  // namespace
}  // namespace vistrel

#include "capture/shell/hot_key_report.h"

#include <gtest/gtest.h>

namespace vistrel {
namespace {

TEST(HotKeyReport, OneBalloonPerFailedCombinationAndRunWhileTheTooltipFollowsTheLastResult) {
    HotKeyReport report;
    EXPECT_FALSE(report.Registered(L"Ctrl + Shift + E", true));
    EXPECT_EQ(report.TipNote(), L"");

    // step: combination, registered, balloon expected, tooltip note afterwards
    struct Step {
        const wchar_t* combination;
        bool ok;
        bool balloon;
        const wchar_t* note;
    };
    const Step steps[] = {
        {L"Ctrl + Shift + E", false, true, L"ホットキー「Ctrl + Shift + E」は無効です"},
        {L"Ctrl + Shift + E", false, false, L"ホットキー「Ctrl + Shift + E」は無効です"},  // a retry
        {L"Ctrl + Alt + Q", false, true, L"ホットキー「Ctrl + Alt + Q」は無効です"},       // changed, held too
        {L"Ctrl + Alt + Q", true, false, L""},                                             // its holder let go
        {L"Ctrl + Shift + E", false, false, L"ホットキー「Ctrl + Shift + E」は無効です"},  // announced already
        {L"Ctrl + Shift + E", true, false, L""},
    };
    for (const Step& s : steps) {
        const auto balloon = report.Registered(s.combination, s.ok);
        EXPECT_EQ(balloon.has_value(), s.balloon) << s.combination << " " << s.ok;
        EXPECT_EQ(report.TipNote(), s.note) << s.combination << " " << s.ok;
        EXPECT_EQ(report.failed(), !s.ok);
        if (balloon) {
            EXPECT_EQ(balloon->title, L"ホットキーを登録できません");
            EXPECT_EQ(balloon->text, std::wstring(L"モード切替のホットキー「") + s.combination +
                                         L"」は他のプログラムが使用しています。\n環境設定で変更できます。");
        }
    }
}

}  // namespace
}  // namespace vistrel

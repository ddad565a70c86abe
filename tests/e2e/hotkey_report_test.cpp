// A mode hotkey that another program holds: the capture program tells the user once, with a balloon from its
// tray icon, and in the tooltip for as long as the hotkey is not active; the icon still switches selection mode;
// once the other program has let go, the next takeover of the settings or click on the icon takes the hotkey.
//
// The notification area's data cannot be asked for across processes under Wine, but Wine's shell shows the tooltip
// and the balloon in tooltip controls of its own process, whose texts the test reads (support/tooltips.h).
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/input.h"
#include "support/program_test.h"
#include "support/tooltips.h"

namespace {

using namespace e2e;

// The texts of the display language: the test runs on a Japanese and on an English system.
const bool kEnglish = PRIMARYLANGID(GetUserDefaultUILanguage()) != LANG_JAPANESE;
const std::wstring kBalloonText =
    kEnglish
        ? L"Another program is using the selection mode hotkey Ctrl + Shift + E.\nYou can change it in Settings."
        : L"モード切替のホットキー「Ctrl + Shift + E」は他のプログラムが使用しています。\n環境設定で変更できます。";
const std::wstring kTipNote =
    kEnglish ? L"Hotkey Ctrl + Shift + E is not active" : L"ホットキー「Ctrl + Shift + E」は無効です";
const std::wstring kTipStart = kEnglish ? L"Vistrel version 1." : L"Vistrel ver1.";

// Holds Ctrl+Shift+E for this thread, as another program would, until let go.
class OtherProgramsHotkey {
public:
    OtherProgramsHotkey() : held_(RegisterHotKey(nullptr, kId, MOD_CONTROL | MOD_SHIFT, 'E') != FALSE) {}
    ~OtherProgramsHotkey() { let_go(); }
    OtherProgramsHotkey(const OtherProgramsHotkey&) = delete;
    OtherProgramsHotkey& operator=(const OtherProgramsHotkey&) = delete;

    [[nodiscard]] bool held() const { return held_; }
    void let_go() {
        if (held_) UnregisterHotKey(nullptr, kId);
        held_ = false;
    }

private:
    static constexpr int kId = 0x0BAD;
    bool held_;
};

// The tray tooltip: the program's name and version, then the note, if any.
std::wstring TrayTip() {
    return TooltipTextWith(L"Vistrel ver", false);
}

class HotkeyReport : public ProgramTest, public ::testing::WithParamInterface<bool> {
protected:
    [[nodiscard]] bool TrayClick() {
        return PostMessageW(overlay_, kTrayMessage, 0, MAKELPARAM(WM_LBUTTONDOWN, 0)) != FALSE;
    }
    [[nodiscard]] bool SelectionModeShown() {
        return WaitUntil([&] { return IsWindowVisible(overlay_) != FALSE; });
    }
    [[nodiscard]] bool SelectionModeHidden() {
        return WaitUntil([&] { return !IsWindowVisible(overlay_); });
    }
    // The visible balloon that names the combination; null when none shows.
    [[nodiscard]] static HWND Balloon() {
        for (const Tooltip& tip : ForeignTooltips()) {
            if (!tip.balloon || !tip.visible) continue;
            for (const std::wstring& text : tip.texts)
                if (text == kBalloonText) return tip.window;
        }
        return nullptr;
    }
};

// Parameter: the hotkey is taken back by a takeover of the settings (true) or by a click on the icon (false).
TEST_P(HotkeyReport, TakenHotkeyIsReportedAndTakenBackOnceFree) {
    const bool by_takeover = GetParam();
    OtherProgramsHotkey other;
    ASSERT_TRUE(other.held()) << "Ctrl+Shift+E is taken already";
    Start();

    HWND balloon = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (balloon = Balloon()) != nullptr; }))
        << "no balloon names the hotkey; " << DescribeTooltips();
    std::wstring tip;
    EXPECT_TRUE(WaitUntil([&] { return (tip = TrayTip()).find(kTipNote) != std::wstring::npos; }))
        << "the tooltip does not say that the hotkey is not active";
    EXPECT_EQ(tip.substr(0, kTipStart.size()), kTipStart);

    // The icon still switches selection mode; the retry of its click fails again and announces nothing new. The
    // shell would replace this balloon's window by a new one two seconds after another announcement; this one may
    // have timed out meanwhile.
    ASSERT_TRUE(TrayClick());
    ASSERT_TRUE(SelectionModeShown());
    ASSERT_TRUE(TrayClick());
    ASSERT_TRUE(SelectionModeHidden());
    ASSERT_TRUE(SendMessageTo(app_->main_window(), WM_NULL, 0, 0));
    Sleep(2500);
    const HWND later = Balloon();
    EXPECT_TRUE(later == balloon || later == nullptr) << "the combination was announced twice";

    other.let_go();
    if (by_takeover) {
        // As a settings program that has saved the settings file tells it.
        const UINT saved = RegisterWindowMessageW(L"Vistrel.SettingsSaved");
        ASSERT_TRUE(PostMessageW(app_->main_window(), saved, 0, 0));
    } else {
        ASSERT_TRUE(TrayClick());
        ASSERT_TRUE(SelectionModeShown());
        ASSERT_TRUE(TrayClick());
        ASSERT_TRUE(SelectionModeHidden());
    }
    EXPECT_TRUE(WaitUntil([&] {
        tip = TrayTip();
        return !tip.empty() && tip.find(L"\n") == std::wstring::npos;
    })) << "the tooltip still has a note";
    ASSERT_TRUE(HotkeyTurnsSelectionModeOn({VK_CONTROL, VK_SHIFT, 'E'}));
    EXPECT_EQ(app_->close(overlay_), 0u);
}

INSTANTIATE_TEST_SUITE_P(TakenBack, HotkeyReport, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "BySettingsTakeover" : "ByTrayClick");
                         });

}  // namespace

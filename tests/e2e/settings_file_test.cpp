// The settings file shared by the two programs and whoever else writes it: a file the capture program cannot read
// at start-up is told and taken over once it can be read; the capture program saving, the settings program
// applying and a third writer all at once lose none of each other's keys.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>

#include "settings/profile_file.h"
#include "support/process.h"
#include "support/program_test.h"
#include "support/saved_files.h"
#include "support/settings_file.h"
#include "support/tooltips.h"
#include "win32/scoped.h"

namespace {

using namespace e2e;

const bool kEnglish = PRIMARYLANGID(GetUserDefaultUILanguage()) != LANG_JAPANESE;

class SettingsFile : public ProgramTest {
protected:
    // The user's settings: another hotkey than the default, whole-screen saves as BMP into the run folder.
    void WriteUsersSettings() {
        WriteSettingsFile(run_.settings(), {{L"HotKey_Change", L"idx", L"6"},
                                            {L"HotKey_Change", L"key", L"R"},
                                            {L"SaveDir", L"path", run_.file(L"images").wstring()},
                                            {L"File", L"Kind", L"1"}});
    }
};

// The balloon that names the settings file as one that cannot be read; empty when none shows.
std::wstring UnreadableBalloon() {
    const std::wstring says = kEnglish ? L"cannot be read" : L"を読み込めません";
    for (const Tooltip& tip : ForeignTooltips()) {
        if (!tip.balloon || !tip.visible) continue;
        for (const std::wstring& text : tip.texts)
            if (text.find(L"Vistrel.ini") != std::wstring::npos && text.find(says) != std::wstring::npos) return text;
    }
    return {};
}

// Held open by another program that shares nothing at start-up: the program says so, runs on the defaults, and
// takes the file's settings over once it can read them, without a restart. It never writes over the file meanwhile.
TEST_F(SettingsFile, FileThatCannotBeReadAtStartUpIsToldAndTakenOverOnceItCanBe) {
    WriteUsersSettings();
    const std::optional<std::string> before = ReadWholeFile(run_.settings());
    vistrel::win32::FileHandle held(
        CreateFileW(run_.settings().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held);
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_TRUE(WaitUntil([] { return !UnreadableBalloon().empty(); })) << "no balloon; " << DescribeTooltips();
    ASSERT_TRUE(HotkeyTurnsSelectionModeOn({VK_CONTROL, VK_SHIFT, 'E'})) << "the default hotkey meanwhile";
    ASSERT_TRUE(PressKeys({VK_CONTROL, VK_SHIFT, 'E'}));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(overlay_); }));

    held.reset();
    EXPECT_TRUE(HotkeyTurnsSelectionModeOn({VK_CONTROL, VK_SHIFT, 'R'})) << "the file's hotkey once it can be read";
    EXPECT_EQ(app_->close(overlay_), 0u);
    EXPECT_EQ(ReadSetting(run_.settings(), L"HotKey_Change", L"key"), L"R");
    EXPECT_EQ(ReadSetting(run_.settings(), L"SaveDir", L"path"), run_.file(L"images").wstring());
    EXPECT_NE(ReadWholeFile(run_.settings()), before) << "the exit stores the selection as before";
}

// The capture program saves (storing its serial number each time) while the settings program applies again and
// again (taken over by the capture program each time) and a third writer adds keys of its own: every key stays.
TEST_F(SettingsFile, WritersAtOnceLoseNoKeys) {
    WriteUsersSettings();
    run_.copy_from_build(L"VistrelSetting.exe");
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(HotkeyTurnsSelectionModeOn({VK_CONTROL, VK_SHIFT, 'R'}));

    std::optional<Process> setting(Process::start(run_.file(L"VistrelSetting.exe"), run_.path()));
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        for (const WindowInfo& w : WindowsOf(setting->id()))
            if (w.visible && w.class_name == L"#32770") dialog = w.handle;
        return dialog != nullptr;
    })) << "the settings dialog did not appear";
    ASSERT_TRUE(setting->wait_input_idle());
    const HWND apply = GetDlgItem(dialog, 1010);

    constexpr int kRounds = 25, kProbes = 200;
    std::atomic<bool> probing{true};
    std::atomic<int> refused{0};
    std::thread probe([&] {
        vistrel::ProfileFile file(run_.settings().wstring());
        for (int i = 0; i < kProbes; ++i)
            if (!file.WriteText(L"Probe", (L"k" + std::to_wstring(i)).c_str(), L"x")) ++refused;
        probing = false;
    });
    const fs::path images = DatedFolder(run_.file(L"images"));
    int saved = 0;
    for (int round = 0; round < kRounds; ++round) {
        ASSERT_TRUE(SendMessageTo(apply, BM_CLICK, 0, 0));
        SetForegroundWindow(overlay_);
        ASSERT_TRUE(SelectionModeOn());
        const std::wstring next =
            std::wstring(4 - std::to_wstring(saved + 1).size(), L'0') + std::to_wstring(saved + 1) + L".bmp";
        // A loaded Wine may lose a press: one that saved nothing is repeated.
        for (int press = 0; press < 5; ++press) {
            ASSERT_TRUE(PressKeys({VK_CONTROL, VK_SHIFT, 'S'}));
            if (WaitUntil([&] { return fs::exists(images / next); }, 3s)) break;
        }
        ASSERT_TRUE(Written(images / next)) << "round " << round;
        ++saved;
    }
    probe.join();
    ASSERT_TRUE(PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0));
    EXPECT_EQ(setting->wait_exit(), std::optional<DWORD>(0));
    EXPECT_EQ(app_->close(overlay_), 0u);

    EXPECT_EQ(refused, 0);
    int lost = 0;
    for (int i = 0; i < kProbes; ++i)
        if (ReadSetting(run_.settings(), L"Probe", (L"k" + std::to_wstring(i)).c_str()) != L"x") ++lost;
    EXPECT_EQ(lost, 0) << "keys of the third writer lost";
    EXPECT_EQ(ReadSettingInt(run_.settings(), L"SaveDir", L"NowFileNo"), saved);
    EXPECT_EQ(ReadSetting(run_.settings(), L"HotKey_Change", L"key"), L"R");
    EXPECT_EQ(ReadSetting(run_.settings(), L"SaveDir", L"path"), run_.file(L"images").wstring());
    EXPECT_EQ(ReadSetting(run_.settings(), L"File", L"Kind"), L"1");
    EXPECT_NE(ReadSetting(run_.settings(), L"Before", L"SizeH", L"missing"), L"missing");
    EXPECT_NE(ReadSetting(run_.settings(), L"AccelKey_Save", L"key", L"missing"), L"missing")
        << "the settings program's keys";
}

}  // namespace

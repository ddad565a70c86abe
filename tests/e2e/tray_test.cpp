// The tray icon's messages, the tray menu, a hotkey held by another program, a restarted taskbar and
// out-of-range settings: the program keeps running and selection mode keeps working.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "support/frame.h"
#include "support/input.h"
#include "support/program_test.h"
#include "support/pixels.h"
#include "support/run_folder.h"
#include "support/settings_file.h"
#include "support/vistrel_app.h"

namespace {

using namespace e2e;

constexpr wchar_t kMenuClass[] = L"#32768";
constexpr WORD kClipboardFromMenuCommand = 40010;

// Holds a system-wide hotkey for the test's thread, as another program would.
class HeldHotkey {
public:
    HeldHotkey(UINT modifiers, UINT key) : held_(RegisterHotKey(nullptr, kId, modifiers, key) != FALSE) {}
    ~HeldHotkey() {
        if (held_) UnregisterHotKey(nullptr, kId);
    }
    HeldHotkey(const HeldHotkey&) = delete;
    HeldHotkey& operator=(const HeldHotkey&) = delete;

    [[nodiscard]] bool held() const { return held_; }

    // True once the hotkey has reached this thread.
    [[nodiscard]] bool wait_pressed(Milliseconds timeout) const {
        return WaitUntil(
            [] {
                MSG msg;
                return PeekMessageW(&msg, nullptr, WM_HOTKEY, WM_HOTKEY, PM_REMOVE) && msg.wParam == kId;
            },
            timeout);
    }

private:
    static constexpr int kId = 0x0BAD;
    bool held_;
};

class Tray : public ProgramTest {
protected:
    // As the shell reports a click on the icon: posted, so an opened menu does not block the test.
    [[nodiscard]] bool TrayClick(UINT mouse_message) {
        return PostMessageW(overlay_, kTrayMessage, 0, MAKELPARAM(mouse_message, 0)) != FALSE;
    }

    // Selection mode as the windows show it.
    [[nodiscard]] bool SelectionModeShown() {
        return WaitUntil([&] { return IsWindowVisible(overlay_) != FALSE; });
    }
    [[nodiscard]] bool SelectionModeHidden() {
        return WaitUntil([&] { return !IsWindowVisible(overlay_) && !FrameShows(app_->id()); });
    }
    // Keys reach the program only while its window is in the front.
    [[nodiscard]] bool OverlayInFront() {
        return WaitUntil([&] { return GetForegroundWindow() == overlay_; });
    }

    // The message loop runs: a message to the main window is answered.
    [[nodiscard]] bool Answers(Milliseconds timeout = 5s) {
        return SendMessageTo(app_->main_window(), WM_NULL, 0, 0, timeout);
    }

    [[nodiscard]] HWND WaitForMenu() { return WaitForVisibleWindow(kMenuClass, app_->id(), 10s); }
};

TEST_F(Tray, LeftClickTogglesSelectionMode) {
    Start();
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(TrayClick(WM_LBUTTONDOWN));
        ASSERT_TRUE(SelectionModeShown()) << "round " << round;
        ASSERT_TRUE(TrayClick(WM_LBUTTONDOWN));
        ASSERT_TRUE(SelectionModeHidden()) << "round " << round;
    }
    // Other mouse events of the icon do nothing.
    ASSERT_TRUE(TrayClick(WM_LBUTTONUP));
    ASSERT_TRUE(TrayClick(WM_MOUSEMOVE));
    ASSERT_TRUE(Answers());
    EXPECT_FALSE(IsWindowVisible(overlay_));
    EXPECT_EQ(app_->close(), 0u);
}

// Wine without a desktop shell shows the notification area as a small window of its own, the icons in a row from
// its client area's top left corner.
TEST_F(Tray, IconInTheNotificationAreaAnswersRealClicks) {
    Start();
    HWND area = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (area = FindWindowW(nullptr, L"Wine System Tray")) && IsWindowVisible(area); }))
        << "no notification area window";
    POINT icon{GetSystemMetrics(SM_CXSMICON) / 2 + 2, GetSystemMetrics(SM_CYSMICON) / 2 + 2};
    ASSERT_TRUE(ClientToScreen(area, &icon));

    ASSERT_TRUE(Click(icon, Button::right));
    const HWND menu = WaitForMenu();
    ASSERT_NE(menu, nullptr) << "a right click on the icon opened no menu";
    ASSERT_TRUE(PressKeys({VK_ESCAPE}));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(menu) || !IsWindowVisible(menu); })) << "the menu stays open";

    ASSERT_TRUE(Click(icon));
    EXPECT_TRUE(SelectionModeShown()) << "a left click on the icon did not start selection mode";
    EXPECT_EQ(app_->close(), 0u);
}

TEST_F(Tray, RightClickMenuClosesWithEscape) {
    Start();
    ASSERT_TRUE(TrayClick(WM_RBUTTONDOWN));
    const HWND menu = WaitForMenu();
    ASSERT_NE(menu, nullptr) << "no tray menu";

    ASSERT_TRUE(PressKeys({VK_ESCAPE}));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(menu) || !IsWindowVisible(menu); })) << "the menu stays open";
    ASSERT_TRUE(Answers());
    EXPECT_FALSE(IsWindowVisible(overlay_)) << "closing the menu changed the mode";
    // Back in the message loop: the icon works as before.
    ASSERT_TRUE(TrayClick(WM_LBUTTONDOWN));
    EXPECT_TRUE(SelectionModeShown());
    EXPECT_EQ(app_->close(), 0u);
}

TEST_F(Tray, ExitChosenFromTheMenuByKeyboardEndsTheProgram) {
    Start();
    ASSERT_TRUE(TrayClick(WM_RBUTTONDOWN));
    ASSERT_NE(WaitForMenu(), nullptr) << "no tray menu";

    // With no item selected, Up selects the last item: the exit command.
    ASSERT_TRUE(PressKeys({VK_UP}));
    ASSERT_TRUE(PressKeys({VK_RETURN}));
    EXPECT_EQ(app_->process().wait_exit(), 0u);
}

TEST_F(Tray, ExitChosenFromTheMenuInSelectionModeEndsTheProgram) {
    Start();
    ASSERT_TRUE(TrayClick(WM_LBUTTONDOWN));
    ASSERT_TRUE(SelectionModeShown());
    ASSERT_TRUE(OverlayInFront());
    ASSERT_TRUE(TrayClick(WM_RBUTTONDOWN));
    ASSERT_NE(WaitForMenu(), nullptr) << "no tray menu";

    ASSERT_TRUE(PressKeys({VK_UP}));
    ASSERT_TRUE(PressKeys({VK_RETURN}));
    EXPECT_EQ(app_->process().wait_exit(), 0u);
}

TEST_F(Tray, CloseRequestWhileTheMenuIsOpenEndsTheProgramCleanly) {
    Start();
    ASSERT_TRUE(TrayClick(WM_RBUTTONDOWN));
    ASSERT_NE(WaitForMenu(), nullptr) << "no tray menu";
    // As a close request of the system or another program arrives: the menu's own loop runs the exit handler.
    ASSERT_TRUE(PostClose(overlay_));
    EXPECT_EQ(app_->process().wait_exit(), 0u);
}

TEST_F(Tray, RunsWhileAnotherProgramHoldsTheHotkey) {
    const HeldHotkey other(MOD_CONTROL | MOD_SHIFT, 'E');
    ASSERT_TRUE(other.held()) << "Ctrl+Shift+E is taken already";
    Start();

    // A heavily loaded Wine has been seen to lose an injected key press; the keys themselves are not what this
    // test is about, so a lost press is repeated.
    bool reached = false;
    for (int press = 0; press < 3 && !reached; ++press) {
        ASSERT_TRUE(PressKeys({VK_CONTROL, VK_SHIFT, 'E'}));
        reached = other.wait_pressed(3s);
    }
    EXPECT_TRUE(reached) << "the hotkey did not reach the program that holds it";
    ASSERT_TRUE(Answers());
    EXPECT_FALSE(IsWindowVisible(overlay_));

    ASSERT_TRUE(TrayClick(WM_LBUTTONDOWN));
    ASSERT_TRUE(SelectionModeShown());
    ASSERT_TRUE(TrayClick(WM_LBUTTONDOWN));
    ASSERT_TRUE(SelectionModeHidden());
    EXPECT_EQ(app_->close(), 0u);
}

TEST_F(Tray, RestartedTaskbarEndsSelectionMode) {
    Start();
    ASSERT_TRUE(TrayClick(WM_LBUTTONDOWN));
    ASSERT_TRUE(SelectionModeShown());

    const UINT taskbar_created = RegisterWindowMessageW(L"TaskbarCreated");
    ASSERT_NE(taskbar_created, 0u);
    ASSERT_TRUE(SendMessageTo(overlay_, taskbar_created, 0, 0));
    EXPECT_TRUE(SelectionModeHidden());
    ASSERT_TRUE(Answers());

    // The mode is off in the program too: the next click turns it on, not off.
    ASSERT_TRUE(TrayClick(WM_LBUTTONDOWN));
    EXPECT_TRUE(SelectionModeShown());
    EXPECT_EQ(app_->close(overlay_), 0u);
}

TEST_F(Tray, OutOfRangeSettingsLeaveAWorkingProgram) {
    // The settings program never writes such values; a hand-edited file can.
    WriteSettingsFile(run_.settings(), {{L"HotKey_Change", L"idx", L"0"},
                                        {L"HotKey_Change", L"key", L""},
                                        {L"File", L"Kind", L"abc"},
                                        {L"Screen", L"LineBold", L"999"},
                                        {L"MoveDistance", L"KeyDown", L"-5"},
                                        {L"RightMenu", L"WaitTime", L"-150"},
                                        {L"SaveDir", L"path", (run_.path() / L"images").wstring() + L"\\"}});
    Start();
    ASSERT_TRUE(TrayClick(WM_LBUTTONDOWN));
    ASSERT_TRUE(SelectionModeShown());
    ASSERT_TRUE(OverlayInFront());

    ASSERT_TRUE(Drag({300, 300}, {500, 460}));
    ASSERT_TRUE(FrameBecomes({300, 300, 500, 460}));
    // A step of -5: the left arrow moves the selection 5 pixels to the right.
    ASSERT_TRUE(PressKeys({VK_LEFT}));
    ASSERT_TRUE(FrameBecomes({305, 300, 505, 460}));

    // The frame is at most 10 pixels wide, so the middle of the selection shows what lies below.
    const Rgb frame_colour = FromColorref(RGB(0, 0, 255));
    std::optional<Pixels> screen;
    EXPECT_TRUE(WaitUntil([&] {
        screen = CaptureScreen({305, 300, 505, 460});
        return screen && ChannelDistance(screen->at(0, 80), frame_colour) < 16;
    })) << "no frame on screen";
    ASSERT_TRUE(screen);
    EXPECT_GT(ChannelDistance(screen->at(20, 80), frame_colour), 100) << "the frame is wider than 10 pixels";

    // A save chosen from the context menu pauses for WaitTime first; a negative one must not stall the program.
    ASSERT_TRUE(PostCommand(overlay_, kClipboardFromMenuCommand));
    EXPECT_TRUE(Answers(10s)) << "the program hangs after a context-menu save";
    EXPECT_EQ(app_->close(overlay_), 0u);
}

}  // namespace

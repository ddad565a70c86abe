// Selection mode driven as a user drives it: the hotkey, mouse drags, arrow keys and the exit commands.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "support/frame.h"
#include "support/input.h"
#include "support/pattern_window.h"
#include "support/program_test.h"
#include "support/run_folder.h"
#include "support/settings_file.h"
#include "support/vistrel_app.h"
#include "support/window_query.h"

namespace {

using namespace e2e;

constexpr WORD kExitCommand = 40008;
constexpr WORD kEndSelectionCommand = 40002;

class SelectionMode : public ProgramTest {};

TEST_F(SelectionMode, HotkeyShowsOverlayOverTheVirtualScreenAndHidesItAgain) {
    StartInSelectionMode();
    const auto rect = WindowRect(overlay_);
    ASSERT_TRUE(rect);
    EXPECT_TRUE(SameRect(*rect, VirtualScreen())) << Describe(rect);
    EXPECT_EQ(GetWindowLongW(overlay_, GWL_EXSTYLE) & WS_EX_LAYERED, WS_EX_LAYERED);
    EXPECT_TRUE(WaitUntil([&] { return (GetWindowLongW(overlay_, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }));

    ASSERT_TRUE(PressKeys({VK_CONTROL, VK_SHIFT, 'E'}));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(overlay_) && !FrameShows(app_->id()); }));
    EXPECT_EQ(app_->close(overlay_), 0u);
}

TEST_F(SelectionMode, DragDrawsMovesByArrowKeysAndResizesByEdges) {
    WriteSettingsFile(run_.settings(), {{L"MoveDistance", L"KeyDown", L"10"}});
    StartInSelectionMode();

    // Drawn from bottom right to top left: the frame is the normalised rectangle.
    ASSERT_TRUE(Drag({500, 400}, {200, 150}));
    ASSERT_TRUE(FrameBecomes({200, 150, 500, 400}));

    ASSERT_TRUE(PressKeys({VK_LEFT}));
    ASSERT_TRUE(FrameBecomes({190, 150, 490, 400}));
    ASSERT_TRUE(PressKeys({VK_DOWN}));
    ASSERT_TRUE(FrameBecomes({190, 160, 490, 410}));

    // Right edge grabbed within the 5-pixel margin, then the bottom-left corner.
    ASSERT_TRUE(MoveMouse({493, 300}));
    ASSERT_TRUE(Drag({493, 300}, {603, 320}));
    // A grabbed edge follows the pointer.
    ASSERT_TRUE(FrameBecomes({190, 160, 603, 410}));
    ASSERT_TRUE(MoveMouse({188, 412}));
    ASSERT_TRUE(Drag({188, 412}, {100, 500}));
    ASSERT_TRUE(FrameBecomes({100, 160, 603, 500}));

    // Inside: the whole frame moves by the pointer's way.
    ASSERT_TRUE(MoveMouse({300, 300}));
    ASSERT_TRUE(Drag({300, 300}, {350, 280}));
    ASSERT_TRUE(FrameBecomes({150, 140, 653, 480}));

    // A click away from the frame empties the selection and hides the frame.
    ASSERT_TRUE(MoveMouse({900, 700}));
    ASSERT_TRUE(Click({900, 700}));
    EXPECT_TRUE(WaitUntil([&] { return !FrameShows(app_->id()); }));
    EXPECT_EQ(app_->close(overlay_), 0u);
}

// The classes of the program's visible top-level windows, from the top of the z-order down.
std::vector<std::wstring> VisibleStack(DWORD process) {
    std::vector<std::wstring> stack;
    for (HWND w = GetTopWindow(nullptr); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        wchar_t name[64] = {};
        if (owner == process && IsWindowVisible(w) && GetClassNameW(w, name, 64) > 0) stack.emplace_back(name);
    }
    return stack;
}

std::string Described(const std::vector<std::wstring>& stack) {
    std::string text;
    for (const std::wstring& name : stack) text += std::string(name.begin(), name.end()) + " ";
    return text.empty() ? "no window" : text;
}

// Entering selection mode again, with or without the still image: the backdrop lies under the overlay and the frame,
// and the mouse draws on the overlay, not on the backdrop (under Wine an overlay put in front before the backdrop
// showed left the mouse with the backdrop).
class Reentering : public SelectionMode, public ::testing::WithParamInterface<int> {};

TEST_P(Reentering, BackdropLiesUnderTheOverlayAndTheFrameAndTheMouseDraws) {
    const bool still = GetParam() == 1;
    WriteSettingsFile(run_.settings(), {{L"Screen", L"StillImageMode", std::to_wstring(GetParam())}});
    StartInSelectionMode();
    ASSERT_TRUE(Drag({200, 150}, {500, 400}));
    ASSERT_TRUE(FrameBecomes({200, 150, 500, 400}));
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(PressKeys({VK_CONTROL, VK_SHIFT, 'E'}));
        ASSERT_TRUE(WaitUntil([&] { return VisibleStack(app_->id()).empty(); })) << "selection mode did not end";
        ASSERT_TRUE(HotkeyTurnsSelectionModeOn({VK_CONTROL, VK_SHIFT, 'E'}));
        const auto backdropLowest = [&] {
            const std::vector<std::wstring> stack = VisibleStack(app_->id());
            const bool image = std::find(stack.begin(), stack.end(), kImageClass) != stack.end();
            return stack.size() == (still ? 6u : 5u) && image == still && (!still || stack.back() == kImageClass);
        };
        EXPECT_TRUE(WaitUntil(backdropLowest)) << "from the top: " << Described(VisibleStack(app_->id()));
        // Away from the frame of before, so that the press draws anew.
        const RECT next = round == 0 ? RECT{700, 500, 900, 650} : RECT{100, 600, 300, 750};
        ASSERT_TRUE(Drag({next.left, next.top}, {next.right, next.bottom}));
        EXPECT_TRUE(FrameBecomes(next));
    }
    EXPECT_EQ(app_->close(overlay_), 0u);
}

INSTANTIATE_TEST_SUITE_P(StillImageMode, Reentering, ::testing::Values(0, 1));

// The ways out of the program: each stores the selection and the serial number, and only those.
struct EndCase {
    const char* name;
    bool leaveSelectionModeFirst;
    friend void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }
};

class ProgramEnd : public SelectionMode, public ::testing::WithParamInterface<EndCase> {
protected:
    void End() {
        if (GetParam().leaveSelectionModeFirst) {
            ASSERT_TRUE(SendCommand(overlay_, kEndSelectionCommand));
            ASSERT_FALSE(FrameShows(app_->id()));
        }
        const std::string_view how = GetParam().name;
        if (how == "ExitCommand")
            ASSERT_TRUE(PostCommand(overlay_, kExitCommand));
        else if (how == "CloseToMainWindow")
            ASSERT_TRUE(PostClose(app_->main_window()));
        else
            ASSERT_TRUE(PostClose(app_->window(kAreaClass)));  // as a task manager asks every window of a program
    }
};

TEST_P(ProgramEnd, StoresTheSelectionAndTheSerialNumberAndKeepsListsChangedMeanwhile) {
    WriteSettingsFile(run_.settings(), {{L"SaveDir", L"NowFileNo", L"5"}});
    StartInSelectionMode();
    ASSERT_TRUE(Drag({120, 110}, {420, 310}));
    ASSERT_TRUE(FrameBecomes({120, 110, 420, 310}));
    // As the settings program, started on its own, stores its lists while this program runs.
    const auto ini = run_.settings();
    ASSERT_TRUE(WritePrivateProfileStringW(L"ImgSetting", L"SelectRatioDatasH", L"21,", ini.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringW(L"ImgSetting", L"SaveFixSizeDatasC", L"mine,", ini.c_str()));

    ASSERT_NO_FATAL_FAILURE(End());
    EXPECT_EQ(app_->process().wait_exit(), 0u);
    EXPECT_EQ(ReadSettingInt(ini, L"Before", L"PosX", -1), 120);
    EXPECT_EQ(ReadSettingInt(ini, L"Before", L"PosY", -1), 110);
    EXPECT_EQ(ReadSettingInt(ini, L"Before", L"SizeH", -1), 300);
    EXPECT_EQ(ReadSettingInt(ini, L"Before", L"SizeV", -1), 200);
    EXPECT_EQ(ReadSettingInt(ini, L"SaveDir", L"NowFileNo", -1), 5);
    EXPECT_EQ(ReadSetting(ini, L"ImgSetting", L"SelectRatioDatasH"), L"21,");
    EXPECT_EQ(ReadSetting(ini, L"ImgSetting", L"SaveFixSizeDatasC"), L"mine,");
}

INSTANTIATE_TEST_SUITE_P(By, ProgramEnd,
                         ::testing::Values(EndCase{"ExitCommand", false}, EndCase{"CloseToMainWindow", false},
                                           EndCase{"CloseToFrameWindow", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectionMode, WheelTurnGoesToTheWindowUnderTheOverlayAndTheMouseStillDraws) {
    const PatternWindow below(run_, {600, 500, 800, 650});
    StartInSelectionMode();
    ASSERT_TRUE(WheelNotch({700, 575}));
    EXPECT_TRUE(WaitUntil([&] {
        wchar_t caption[32] = {};
        GetWindowTextW(below.window(), caption, 32);
        return std::wstring_view(caption) == L"wheel 1";
    })) << "the window under the overlay got no wheel turn";
    ASSERT_TRUE(Drag({120, 110}, {420, 310}));
    EXPECT_TRUE(FrameBecomes({120, 110, 420, 310}));
    EXPECT_EQ(app_->close(overlay_), 0u);
}

// The session ends: the system ends the program after this message, without its way out.
TEST_F(SelectionMode, EndOfSessionStoresTheSelection) {
    StartInSelectionMode();
    ASSERT_TRUE(Drag({130, 140}, {330, 290}));
    ASSERT_TRUE(FrameBecomes({130, 140, 330, 290}));
    ASSERT_TRUE(SendMessageTo(app_->main_window(), WM_ENDSESSION, TRUE, 0));
    const auto ini = run_.settings();
    EXPECT_EQ(ReadSettingInt(ini, L"Before", L"PosX", -1), 130);
    EXPECT_EQ(ReadSettingInt(ini, L"Before", L"PosY", -1), 140);
    EXPECT_EQ(ReadSettingInt(ini, L"Before", L"SizeH", -1), 200);
    EXPECT_EQ(ReadSettingInt(ini, L"Before", L"SizeV", -1), 150);
    EXPECT_EQ(app_->close(overlay_), 0u);
}

TEST_F(SelectionMode, PreviousSelectionReturnsAndEndsByMenuCommand) {
    WriteSettingsFile(run_.settings(), {{L"Before", L"PosX", L"300"},
                                        {L"Before", L"PosY", L"200"},
                                        {L"Before", L"SizeH", L"150"},
                                        {L"Before", L"SizeV", L"100"}});
    StartInSelectionMode();
    ASSERT_TRUE(FrameBecomes({300, 200, 450, 300}));

    ASSERT_TRUE(SendCommand(overlay_, kEndSelectionCommand));
    EXPECT_FALSE(IsWindowVisible(overlay_));
    EXPECT_FALSE(FrameShows(app_->id()));
    // WM_CLOSE to the overlay ends the program too.
    EXPECT_EQ(app_->close(overlay_), 0u);
}

TEST_F(SelectionMode, HotkeyComesFromTheSettings) {
    // Ctrl+Alt+R instead of Ctrl+Shift+E.
    WriteSettingsFile(run_.settings(), {{L"HotKey_Change", L"idx", L"3"}, {L"HotKey_Change", L"key", L"R"}});
    app_.emplace(run_);
    ASSERT_TRUE(PressKeys({VK_CONTROL, VK_SHIFT, 'E'}));
    HWND overlay = app_->window(kOverlayClass);
    ASSERT_NE(overlay, nullptr);
    Sleep(300);
    EXPECT_FALSE(IsWindowVisible(overlay));

    ASSERT_TRUE(PressKeys({VK_CONTROL, VK_MENU, 'R'}));
    EXPECT_NE(WaitForVisibleWindow(kOverlayClass, app_->id()), nullptr);
    EXPECT_EQ(app_->close(overlay), 0u);
}

}  // namespace

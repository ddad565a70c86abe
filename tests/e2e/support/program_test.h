// The base of the tests that drive the capture program: a run folder of the test's own, the program started from
// it, and its overlay window.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>

#include "frame.h"
#include "input.h"
#include "run_folder.h"
#include "vistrel_app.h"
#include "window_query.h"

namespace e2e {

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(FindProgramWindow(kMainClass), nullptr) << "a capture program still runs"; }

    // Starts the program and finds its overlay window; the frame's windows exist too.
    void Start() {
        app_.emplace(run_);
        overlay_ = app_->window(kOverlayClass);
        ASSERT_NE(overlay_, nullptr);
        ASSERT_NE(app_->window(kAreaClass), nullptr);
    }

    // Starts the program and turns selection mode on with the default hotkey Ctrl+Shift+E. As a user would, the
    // test acts once the overlay has come to the front and holds the focus. The program registers the hotkey
    // after its notification-area icon shows; on a Japanese system the start-up check can pass before that, and a
    // press that came too early is repeated.
    void StartInSelectionMode() {
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_TRUE(HotkeyTurnsSelectionModeOn({VK_CONTROL, VK_SHIFT, 'E'})) << "the hotkey did not show the overlay";
    }

    // The overlay shows and is in the front, where it gets the keys.
    //
    // Under Wine without a window manager, hiding the overlay while it has the X focus sends the focus to the root
    // window. When the program shows the overlay again at once, Wine may handle that loss of focus afterwards and
    // make the desktop the front window, leaving no program window in the front. A user would click the overlay;
    // the test hands it the front instead. Any other window in the front is left there and fails the check.
    [[nodiscard]] ::testing::AssertionResult SelectionModeOn() {
        if (!WaitUntil([&] { return IsWindowVisible(overlay_) != FALSE; }))
            return ::testing::AssertionFailure() << "the overlay is hidden";
        if (!WaitUntil([&] {
                if (GetForegroundWindow() == GetDesktopWindow()) SetForegroundWindow(overlay_);
                return GetForegroundWindow() == overlay_;
            }))
            return ::testing::AssertionFailure() << "the overlay is not in the front; " << DescribeForeground();
        return ::testing::AssertionSuccess();
    }

    // Presses a hotkey until selection mode is on. Settings are taken over a moment after they were saved, and a
    // loaded Wine has lost single presses: a press that changes nothing is repeated.
    [[nodiscard]] ::testing::AssertionResult HotkeyTurnsSelectionModeOn(std::initializer_list<WORD> keys) {
        for (int press = 0; press < 10; ++press) {
            if (!PressKeys(keys)) return ::testing::AssertionFailure() << "SendInput failed";
            if (WaitUntil([&] { return IsWindowVisible(overlay_) != FALSE; }, 2s)) return SelectionModeOn();
        }
        return ::testing::AssertionFailure() << "the hotkey does not turn selection mode on";
    }

    [[nodiscard]] ::testing::AssertionResult FrameBecomes(RECT expected, Milliseconds timeout = kWaitTimeout) {
        return WaitForFrame(app_->id(), expected, timeout);
    }

    RunFolder run_ = RunFolder::for_current_test();
    std::optional<VistrelApp> app_;
    HWND overlay_ = nullptr;
};

}  // namespace e2e

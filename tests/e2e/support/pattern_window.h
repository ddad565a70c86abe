// PatternWindow.exe started from a run folder: a known picture at a known place of the screen.
#pragma once

#include <windows.h>

#include "pattern.h"
#include "pixels.h"
#include "process.h"
#include "run_folder.h"

namespace e2e {

class PatternWindow {
public:
    // Copies PatternWindow.exe into `run`, starts it on `screen_rect` with variant 0 and waits until the screen
    // shows the pattern. Throws std::runtime_error when that does not happen.
    PatternWindow(const RunFolder& run, RECT screen_rect);
    // Closes the window; the process is ended if it does not go.
    ~PatternWindow();
    PatternWindow(const PatternWindow&) = delete;
    PatternWindow& operator=(const PatternWindow&) = delete;

    [[nodiscard]] HWND window() const { return window_; }
    [[nodiscard]] RECT rect() const { return rect_; }

    // True once the window has painted `variant`.
    [[nodiscard]] bool show_variant(int variant);

    // What the screen shows inside `area` (screen coordinates, within rect()) when the window shows `variant`.
    [[nodiscard]] Pixels expected(RECT area, int variant) const;
    // True when the screen shows `variant` inside `area` (within rect()) right now, each channel within
    // `tolerance`.
    [[nodiscard]] bool on_screen(int variant, RECT area, int tolerance = 0) const;

private:
    RECT rect_;
    Process process_;
    HWND window_ = nullptr;
};

}  // namespace e2e

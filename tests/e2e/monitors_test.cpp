// Two monitors side by side (the harness's "two-monitors" layouts, the primary one left or right): the overlay
// spans both, a selection across the seam saves exactly the screen's pixels, and the whole-screen command saves
// both monitors. Places below are relative to the left monitor's top-left corner, which lies at x = -1600 when
// the right monitor is the primary one.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "support/frame.h"
#include "support/input.h"
#include "support/pattern_window.h"
#include "support/pixels.h"
#include "support/program_test.h"
#include "support/saved_files.h"
#include "support/settings_file.h"

namespace {

using namespace e2e;

[[maybe_unused]] const bool physical_pixels = SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);

constexpr RECT kLeftMonitor{0, 0, 1600, 1000};
constexpr RECT kRightMonitor{1600, 0, 3200, 1000};
constexpr RECT kBoth{0, 0, 3200, 1000};
// Across the seam at x = 1600, and a selection inside it with corners off the pattern's 8-pixel grid.
constexpr RECT kPatternRect{1300, 300, 1900, 700};
constexpr RECT kSelection{1351, 331, 1833, 647};

std::vector<RECT> Monitors() {
    std::vector<RECT> monitors;
    EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR, HDC, LPRECT rect, LPARAM found) {
            reinterpret_cast<std::vector<RECT>*>(found)->push_back(*rect);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&monitors));
    std::sort(monitors.begin(), monitors.end(), [](const RECT& a, const RECT& b) { return a.left < b.left; });
    return monitors;
}

class TwoMonitors : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        left_ = VirtualScreen().left;
        const std::vector<RECT> monitors = Monitors();
        ASSERT_EQ(monitors.size(), 2u) << "this test needs a two-monitor display of the harness";
        EXPECT_TRUE(SameRect(monitors[0], At(kLeftMonitor))) << Describe(monitors[0]);
        EXPECT_TRUE(SameRect(monitors[1], At(kRightMonitor))) << Describe(monitors[1]);
        ASSERT_TRUE(left_ == 0 || left_ == -1600) << "the primary monitor is neither of the two";
        ASSERT_TRUE(SameRect(VirtualScreen(), At(kBoth))) << Describe(VirtualScreen());
        WriteSettingsFile(run_.settings(), {{L"SaveDir", L"path", images_.wstring()}});
    }

    // `r` (relative to the left monitor) in screen coordinates.
    [[nodiscard]] RECT At(RECT r) const { return {r.left + left_, r.top, r.right + left_, r.bottom}; }
    [[nodiscard]] POINT At(POINT p) const { return {p.x + left_, p.y}; }

    void Select(RECT selection) {
        ASSERT_TRUE(Drag({selection.left, selection.top}, {selection.right, selection.bottom}));
        ASSERT_TRUE(FrameBecomes(selection));
    }

    std::optional<Pixels> Saved(const wchar_t* name) { return WrittenPixels(DatedFolder(images_) / name); }

    fs::path images_ = run_.file(L"images");
    int left_ = 0;
};

TEST_F(TwoMonitors, OverlayCoversBothAndTheFrameFollowsOnTheSecond) {
    ASSERT_NO_FATAL_FAILURE(StartInSelectionMode());
    const auto overlay = WindowRect(overlay_);
    EXPECT_TRUE(overlay && SameRect(*overlay, At(kBoth))) << Describe(overlay);
    ASSERT_TRUE(Drag(At(POINT{2403, 602}), At(POINT{2100, 250})));
    EXPECT_TRUE(FrameBecomes(At({2100, 250, 2403, 602})));
    EXPECT_EQ(app_->close(overlay_), 0u);
}

TEST_F(TwoMonitors, SelectionAcrossTheSeamSavesTheScreenPixelExact) {
    const PatternWindow pattern(run_, At(kPatternRect));
    ASSERT_NO_FATAL_FAILURE(StartInSelectionMode());
    ASSERT_NO_FATAL_FAILURE(Select(At(kSelection)));
    ASSERT_TRUE(PressKeys({VK_CONTROL, 'B'}));
    ASSERT_TRUE(PressKeys({VK_CONTROL, 'P'}));

    const Pixels expected = pattern.expected(At(kSelection), 0);
    for (const wchar_t* name : {L"0001.bmp", L"0002.png"}) {
        const std::optional<Pixels> saved = Saved(name);
        ASSERT_TRUE(saved) << "no picture in " << std::string(name, name + 8);
        EXPECT_TRUE(SamePixels(*saved, expected)) << std::string(name, name + 8);
    }
    EXPECT_EQ(app_->close(overlay_), 0u);
}

TEST_F(TwoMonitors, WholeScreenCommandSavesBothMonitors) {
    const PatternWindow pattern(run_, At(kPatternRect));
    ASSERT_NO_FATAL_FAILURE(StartInSelectionMode());
    // Away from the pattern, so that nothing of the frame lies over it.
    ASSERT_NO_FATAL_FAILURE(Select(At({100, 800, 300, 900})));
    ASSERT_TRUE(PressKeys({VK_CONTROL, VK_SHIFT, 'B'}));

    const std::optional<Pixels> saved = Saved(L"0001.bmp");
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->width, 3200);
    ASSERT_EQ(saved->height, 1000);
    // The pattern, half on each monitor, in its place: the picture starts at the left monitor.
    EXPECT_TRUE(SamePixels(Crop(*saved, kPatternRect), pattern.expected(At(kPatternRect), 0)));
    EXPECT_EQ(app_->close(overlay_), 0u);
}

}  // namespace

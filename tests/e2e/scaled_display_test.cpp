// A display scaled to 150 % (the harness's "scaled-150" layout, 144 dpi): the capture program works in physical
// pixels, so the overlay covers the whole screen, the frame follows the pointer exactly and saved pictures hold the
// screen's pixels, neither scaled nor shifted.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>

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

constexpr RECT kScreen{0, 0, 1600, 1000};
constexpr RECT kPatternRect{200, 150, 600, 450};
constexpr RECT kSelection{250, 181, 533, 397};

class ScaledDisplay : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_EQ(GetDpiForSystem(), 144u) << "this test needs the 150 % display of the harness";
        ASSERT_TRUE(SameRect(VirtualScreen(), kScreen)) << Describe(VirtualScreen());
        WriteSettingsFile(run_.settings(), {{L"SaveDir", L"path", images_.wstring()}});
    }

    std::optional<Pixels> Saved(const wchar_t* name) { return WrittenPixels(DatedFolder(images_) / name); }

    fs::path images_ = run_.file(L"images");
};

TEST_F(ScaledDisplay, OverlayCoversTheScreenAndTheFrameFollowsThePointerExactly) {
    ASSERT_NO_FATAL_FAILURE(StartInSelectionMode());
    const auto overlay = WindowRect(overlay_);
    EXPECT_TRUE(overlay && SameRect(*overlay, kScreen)) << Describe(overlay);

    ASSERT_TRUE(Drag({1203, 901}, {401, 151}));
    ASSERT_TRUE(FrameBecomes({401, 151, 1203, 901}));
    // The right edge, grabbed within its margin, and the frame dragged by its inside.
    ASSERT_TRUE(MoveMouse({1200, 500}));
    ASSERT_TRUE(Drag({1200, 500}, {1397, 520}));
    ASSERT_TRUE(FrameBecomes({401, 151, 1397, 901}));
    ASSERT_TRUE(MoveMouse({700, 500}));
    ASSERT_TRUE(Drag({700, 500}, {643, 479}));
    EXPECT_TRUE(FrameBecomes({344, 130, 1340, 880}));
    EXPECT_EQ(app_->close(overlay_), 0u);
}

TEST_F(ScaledDisplay, SavedPicturesHoldTheScreensPixelsUnscaled) {
    const PatternWindow pattern(run_, kPatternRect);
    ASSERT_NO_FATAL_FAILURE(StartInSelectionMode());
    ASSERT_TRUE(Drag({kSelection.left, kSelection.top}, {kSelection.right, kSelection.bottom}));
    ASSERT_TRUE(FrameBecomes(kSelection));
    ASSERT_TRUE(PressKeys({VK_CONTROL, 'B'}));
    const std::optional<Pixels> selection = Saved(L"0001.bmp");
    ASSERT_TRUE(selection);
    EXPECT_TRUE(SamePixels(*selection, pattern.expected(kSelection, 0)));

    // The whole screen, with the frame moved off the pattern first.
    ASSERT_TRUE(MoveMouse({300, 300}));
    ASSERT_TRUE(Drag({300, 300}, {300, 700}));
    ASSERT_TRUE(FrameBecomes({250, 581, 533, 797}));
    ASSERT_TRUE(PressKeys({VK_CONTROL, VK_SHIFT, 'B'}));
    const std::optional<Pixels> screen = Saved(L"0002.bmp");
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->width, 1600);
    ASSERT_EQ(screen->height, 1000);
    EXPECT_TRUE(SamePixels(Crop(*screen, kPatternRect), pattern.expected(kPatternRect, 0)));
    EXPECT_EQ(app_->close(overlay_), 0u);
}

}  // namespace

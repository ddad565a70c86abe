// One selection saved a hundred times in a row, as fast as the program takes the key: every picture must show the
// screen under the selection and nothing of the frame around it, whatever the compositor made of the frame's
// windows in the moment of the save.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "support/pattern_window.h"
#include "support/program_test.h"
#include "support/saved_files.h"
#include "support/settings_file.h"

namespace {

using namespace e2e;

constexpr RECT kPatternRect{200, 150, 600, 450};
// Inside the pattern, across bars and board, with corners off the 8-pixel grid; its top edge crosses the blue bar,
// the colour of the frame once drawn.
constexpr RECT kSelection{250, 181, 533, 397};
constexpr int kSaves = 100;
// A press that makes no file in this time is taken as lost and pressed again; a late one only adds a file.
constexpr auto kPressAnswer = 5s;
constexpr int kPressesPerSave = 4;
constexpr WORD kEndSelectionCommand = 40002;

struct Case {
    int lineBold;
    bool stillImage;
};

std::string NameOf(const Case& c) {
    return "Line" + std::to_string(c.lineBold) + (c.stillImage ? "StillImage" : "LiveScreen");
}

void PrintTo(const Case& c, std::ostream* out) {
    *out << NameOf(c);
}

std::string Text(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::wstring Serial(int n) {
    wchar_t text[16];
    std::swprintf(text, 16, L"%04d.bmp", n);
    return text;
}

class RepeatedSaves : public ProgramTest, public ::testing::WithParamInterface<Case> {};

TEST_P(RepeatedSaves, NoPictureHoldsAnyPartOfTheFrame) {
    const PatternWindow pattern(run_, kPatternRect);
    const fs::path images = run_.file(L"images");
    WriteSettingsFile(run_.settings(), {{L"SaveDir", L"path", images.wstring()},
                                        {L"Screen", L"LineBold", std::to_wstring(GetParam().lineBold)},
                                        {L"Screen", L"StillImageMode", GetParam().stillImage ? L"1" : L"0"}});
    ASSERT_NO_FATAL_FAILURE(StartInSelectionMode());
    ASSERT_TRUE(Drag({kSelection.left, kSelection.top}, {kSelection.right, kSelection.bottom}));
    ASSERT_TRUE(FrameBecomes(kSelection));
    const fs::path folder = DatedFolder(images);

    // Each key is pressed once the program has written the file of the one before; the program then still shows
    // its windows again, so the next save begins while the compositor catches up with them.
    const auto start = std::chrono::steady_clock::now();
    int repeated = 0;
    for (int serial = 1; serial <= kSaves; ++serial) {
        const fs::path file = folder / Serial(serial);
        for (int press = 0; !fs::exists(file); ++press) {
            ASSERT_LT(press, kPressesPerSave) << "no save makes " << Text(file);
            if (press > 0) ++repeated;
            // A window of the program must have the keys; SelectionModeOn hands the overlay the front when the
            // desktop took it, as a user's click would.
            ASSERT_TRUE(SelectionModeOn()) << "before " << Text(file);
            ASSERT_TRUE(PressKeys({VK_CONTROL, 'B'}));
            if (WaitUntil([&] { return fs::exists(file); }, kPressAnswer)) break;
        }
        ASSERT_TRUE(Written(file));
    }
    const auto elapsed = std::chrono::duration_cast<Milliseconds>(std::chrono::steady_clock::now() - start);
    std::printf("%d saves in %lld ms, %d presses repeated\n", kSaves, static_cast<long long>(elapsed.count()),
                repeated);

    // Once the overlay is hidden by a posted command, every save the program had begun is over.
    ASSERT_TRUE(PostCommand(overlay_, kEndSelectionCommand));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(overlay_); })) << "selection mode does not end";
    EXPECT_EQ(app_->close(overlay_), 0u);

    // A press taken as lost may have saved after all: its picture is checked as well.
    const Pixels expected = pattern.expected(kSelection, 0);
    std::vector<std::string> framed;
    ::testing::AssertionResult first = ::testing::AssertionSuccess();
    for (const std::wstring& name : FilesBelow(folder)) {
        const std::optional<Pixels> picture = WrittenPixels(folder / name);
        ::testing::AssertionResult same =
            picture ? SamePixels(*picture, expected) : ::testing::AssertionFailure() << "cannot be read";
        if (same) continue;
        if (framed.empty()) first = same;
        framed.push_back(Text(name));
    }
    EXPECT_GE(FilesBelow(folder).size(), static_cast<std::size_t>(kSaves));
    EXPECT_TRUE(framed.empty()) << framed.size() << " pictures differ from the screen, the first (" << framed.front()
                                << "): " << first.message();
}

INSTANTIATE_TEST_SUITE_P(Frames, RepeatedSaves,
                         ::testing::Values(Case{1, false}, Case{10, false}, Case{1, true}, Case{10, true}),
                         [](const auto& info) { return NameOf(info.param); });

}  // namespace

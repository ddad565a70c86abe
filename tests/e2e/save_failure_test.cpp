// Saves that fail, as a user meets them: the reason told by a balloon from the tray icon, no file and no serial
// number used up, and selection mode left on (the settings would end it after a good save) so that the user can
// try again; once the cause is gone, the same keys save under the next number. A temporary file that a killed
// save left behind is removed by the next save into its folder and holds no number.
//
// The full disk is a small tmpfs that tests/support/with_small_disk.sh mounts (as root) and names in
// VISTREL_SMALL_DISK; without it that case is skipped.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "support/clipboard.h"
#include "support/frame.h"
#include "support/input.h"
#include "support/pattern_window.h"
#include "support/pixels.h"
#include "support/run_folder.h"
#include "support/saved_files.h"
#include "support/settings_file.h"
#include "support/tooltips.h"
#include "support/vistrel_app.h"
#include "win32/scoped.h"

namespace {

using namespace e2e;
using Names = std::set<std::wstring>;

constexpr RECT kPatternRect{200, 150, 600, 450};
constexpr RECT kSelection{250, 181, 533, 397};

const bool kEnglish = PRIMARYLANGID(GetUserDefaultUILanguage()) != LANG_JAPANESE;

// A visible balloon of another process that shows `text` in full; empty `text`: any balloon. (Wine's balloons
// answer no title.)
bool BalloonShows(const std::wstring& text = {}) {
    for (const Tooltip& tip : ForeignTooltips()) {
        if (!tip.balloon || !tip.visible) continue;
        for (const std::wstring& shown : tip.texts)
            if (text.empty() || shown == text) return true;
    }
    return false;
}

// Writes to `file` until the disk takes no more.
void FillDisk(const fs::path& file) {
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    const std::vector<char> block(64 * 1024, 'x');
    for (DWORD size = 64 * 1024; size >= 512; size /= 2) {
        DWORD written = 0;
        while (WriteFile(handle, block.data(), size, &written, nullptr) && written == size) {
        }
    }
    CloseHandle(handle);
}

enum class Condition { ImageFolderIsAFile, FullDisk, BusyClipboard, KilledSavesTemporary };

struct Case {
    const char* name;
    Condition condition;
    WORD key;  // Ctrl + key
    int storedBefore;
    // After the first save:
    bool told;        // a balloon says why it failed; selection mode stays on
    Names dated;      // the files in today's folder
    int storedAfter;  // "NowFileNo"
    // After the cause is gone, the same keys once more:
    const wchar_t* retryFile;  // written into today's folder; null: the clipboard
    int storedAfterRetry;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

const Case kCases[] = {
    {"ImageFolderIsAFile", Condition::ImageFolderIsAFile, 'B', 41, true, {}, 41, L"0001.bmp", 1},
    {"FullDisk", Condition::FullDisk, 'B', 8, true, {L"0008.png"}, 8, L"0009.bmp", 9},
    {"BusyClipboard", Condition::BusyClipboard, 'C', 5, true, {}, 5, nullptr, 6},
    {"KilledSavesTemporary", Condition::KilledSavesTemporary, 'B', 0, false, {L"0001.bmp"}, 1, nullptr, 0},
};

class FailedSave : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        ASSERT_EQ(FindProgramWindow(kMainClass), nullptr) << "a capture program still runs";
        ASSERT_TRUE(ClearClipboard());
        pattern_.emplace(run_, kPatternRect);
    }
    void TearDown() override {
        if (clipboardHeld_) CloseClipboard();
        if (!smallDisk_.empty()) {
            std::error_code ignored;
            fs::remove_all(smallDisk_ / L"filler", ignored);
            fs::remove_all(smallDisk_ / L"images", ignored);
        }
    }

    // Makes the condition; gives the line of the balloon that tells it, empty for none.
    std::wstring Make(Condition condition) {
        switch (condition) {
            case Condition::ImageFolderIsAFile:
                WriteWholeFile(run_.file(L"images"), "a file");
                return (kEnglish ? L"The folder " : L"フォルダ「") + Dated().wstring() +
                       (kEnglish ? L" cannot be created." : L"」を作成できません。");
            case Condition::FullDisk:
                images_ = smallDisk_ / L"images";
                fs::create_directories(Dated());
                WriteWholeFile(Dated() / L"0008.png", "a picture");
                FillDisk(smallDisk_ / L"filler");
                return kEnglish ? L"The disk is full." : L"ディスクの空き領域が不足しています。";
            case Condition::BusyClipboard:
                // As another program that holds the clipboard open for longer than the save waits.
                clipboardHeld_ = OpenClipboard(nullptr) != FALSE;
                EXPECT_TRUE(clipboardHeld_);
                return kEnglish ? L"Another program is using the clipboard."
                                : L"別のプログラムがクリップボードを使用しています。";
            case Condition::KilledSavesTemporary:
                fs::create_directories(Dated());
                WriteWholeFile(Dated() / L"0001.~0", "the first part of a picture");
                return {};
        }
        return {};
    }

    void Lift(Condition condition) {
        switch (condition) {
            case Condition::ImageFolderIsAFile: fs::remove(run_.file(L"images")); break;
            case Condition::FullDisk: fs::remove(smallDisk_ / L"filler"); break;
            case Condition::BusyClipboard:
                CloseClipboard();
                clipboardHeld_ = false;
                break;
            case Condition::KilledSavesTemporary: break;
        }
    }

    // Starts the program, turns selection mode on with the hotkey and drags the selection.
    void StartSelecting() {
        app_.emplace(run_);
        ASSERT_TRUE(PressKeys({VK_CONTROL, VK_SHIFT, 'E'}));
        overlay_ = WaitForVisibleWindow(kOverlayClass, app_->id());
        ASSERT_NE(overlay_, nullptr) << "the hotkey did not show the overlay";
        ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == overlay_; })) << DescribeForeground();
        ASSERT_TRUE(Drag({kSelection.left, kSelection.top}, {kSelection.right, kSelection.bottom}));
        ASSERT_TRUE(WaitForFrame(app_->id(), kSelection));
    }

    // Ctrl + `key`; the accelerators need only a window of the program in the front.
    void PressSave(WORD key) {
        DWORD owner = 0;
        ASSERT_TRUE(WaitUntil([&] {
            return GetWindowThreadProcessId(GetForegroundWindow(), &owner) && owner == app_->id();
        })) << DescribeForeground();
        ASSERT_TRUE(PressKeys({VK_CONTROL, key}));
    }

    [[nodiscard]] fs::path Dated() const { return DatedFolder(images_); }
    [[nodiscard]] int StoredSerial() const { return ReadSettingInt(run_.settings(), L"SaveDir", L"NowFileNo", -1); }

    RunFolder run_ = RunFolder::for_current_test();
    fs::path images_ = run_.file(L"images");
    fs::path smallDisk_;
    bool clipboardHeld_ = false;
    std::optional<PatternWindow> pattern_;
    std::optional<VistrelApp> app_;
    HWND overlay_ = nullptr;
};

TEST_P(FailedSave, IsToldUsesUpNothingAndCanBeTriedAgain) {
    const Case& c = GetParam();
    if (c.condition == Condition::FullDisk) {
        wchar_t disk[MAX_PATH] = L"";
        if (!GetEnvironmentVariableW(L"VISTREL_SMALL_DISK", disk, MAX_PATH))
            GTEST_SKIP() << "no small disk (tests/support/with_small_disk.sh mounts one as root)";
        smallDisk_ = disk;
    }
    const std::wstring reason = Make(c.condition);
    ASSERT_FALSE(HasFatalFailure());
    // A good save ends selection mode with these settings.
    WriteSettingsFile(run_.settings(), {{L"SaveDir", L"path", images_.wstring()},
                                        {L"SaveDir", L"NowFileNo", std::to_wstring(c.storedBefore)},
                                        {L"SelModeOffFlag", L"Saved", L"1"}});
    ASSERT_NO_FATAL_FAILURE(StartSelecting());
    ASSERT_NO_FATAL_FAILURE(PressSave(c.key));

    if (c.told) {
        ASSERT_TRUE(WaitUntil([&] { return BalloonShows(reason); })) << DescribeTooltips();
        EXPECT_TRUE(IsWindowVisible(overlay_)) << "selection mode ended after a failed save";
        EXPECT_TRUE(FrameShows(app_->id()));
    } else {
        EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(overlay_); })) << "selection mode goes on";
        EXPECT_FALSE(BalloonShows()) << DescribeTooltips();
    }
    EXPECT_EQ(FilesBelow(Dated()), c.dated);
    EXPECT_EQ(StoredSerial(), c.storedAfter);

    if (c.told) {
        Lift(c.condition);
        const DWORD sequence = GetClipboardSequenceNumber();
        ASSERT_NO_FATAL_FAILURE(PressSave(c.key));
        if (c.retryFile) {
            EXPECT_TRUE(WaitUntil([&] { return FileClosed(Dated() / c.retryFile); }))
                << "the second save wrote nothing";
        } else {
            std::optional<Pixels> seen;
            EXPECT_TRUE(WaitUntil([&] {
                return GetClipboardSequenceNumber() != sequence && (seen = ClipboardBitmap()).has_value();
            })) << "no new bitmap on the clipboard";
            if (seen) {
                EXPECT_TRUE(SamePixels(*seen, pattern_->expected(kSelection, 0)));
            }
        }
        EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(overlay_); })) << "a good save did not end selection mode";
        EXPECT_EQ(StoredSerial(), c.storedAfterRetry);
    }
    EXPECT_EQ(app_->close(overlay_), 0u);
}

// The picture is written, but the settings file refuses its number (another program holds it shut): told, and the
// next save takes the next number all the same, which reaches the file once it can be written.
using NumberNotStored = FailedSave;

TEST_F(NumberNotStored, IsToldAndTheNextSaveGoesOn) {
    WriteSettingsFile(run_.settings(), {{L"SaveDir", L"path", images_.wstring()}, {L"SaveDir", L"NowFileNo", L"0"}});
    ASSERT_NO_FATAL_FAILURE(StartSelecting());
    const std::wstring reason = kEnglish ? L"The settings file " + run_.settings().wstring() + L" cannot be written."
                                         : L"設定ファイル「" + run_.settings().wstring() + L"」に書き込めません。";
    {
        const vistrel::win32::FileHandle held(CreateFileW(run_.settings().c_str(), GENERIC_READ, 0, nullptr,
                                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(held);
        ASSERT_NO_FATAL_FAILURE(PressSave('B'));
        EXPECT_TRUE(WaitUntil([&] { return FileClosed(Dated() / L"0001.bmp"); })) << "the picture is written";
        EXPECT_TRUE(WaitUntil([&] { return BalloonShows(reason); })) << DescribeTooltips();
    }
    EXPECT_EQ(StoredSerial(), 0);
    ASSERT_NO_FATAL_FAILURE(PressSave('B'));
    EXPECT_TRUE(WaitUntil([&] { return FileClosed(Dated() / L"0002.bmp"); })) << "the next save takes the next number";
    EXPECT_TRUE(WaitUntil([&] { return StoredSerial() == 2; })) << StoredSerial();
    EXPECT_EQ(app_->close(overlay_), 0u);
}

INSTANTIATE_TEST_SUITE_P(Conditions, FailedSave, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace

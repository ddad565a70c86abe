// The two programs together: the real settings program, started from the capture program's tray menu or on its
// own, driven from outside as a user would; afterwards the running capture program works with what was saved (or,
// after Cancel, with what it had): hotkey, save formats and JPEG quality, image folder and file name, the
// fixed-size menu. While a settings dialog is open the capture program lets the hotkey go, so that the key field
// records it, and takes it back however the dialog ends. And a size stored from the context menu keeps the lists
// that were saved meanwhile.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/image_file.h"
#include "support/input.h"
#include "support/menus.h"
#include "support/process.h"
#include "support/program_test.h"
#include "support/saved_files.h"
#include "support/settings_file.h"

namespace {

using namespace e2e;

constexpr wchar_t kDialogClass[] = L"#32770";
constexpr wchar_t kDialogCaption[] = L"Vistrel設定画面";
constexpr UINT kOpenSettings = 40037;
constexpr UINT kEndSelection = 40002;
constexpr UINT kSizeSave = 9002;
constexpr int kSizeMenu = 7;  // place of the fixed-size submenu in the context menu
constexpr POINT kMenuPoint{60, 330};
constexpr RECT kSelection{300, 200, 420, 290};

// Controls of the settings dialog.
constexpr int kTabs = 1025, kApply = 1010;
constexpr int kModeHotKey = 1002, kSaveFolder = 1007, kFileTemplate = 1120;
constexpr int kBmp = 1044, kJpeg = 1046, kPng = 1048;
constexpr int kJpegQuality = 1064;
constexpr int kSizeWidth = 1128, kSizeHeight = 1132, kSizeComment = 1134, kSizeRegister = 1129;
constexpr int kListPage = 1, kJpegPage = 4;

constexpr int kNewQuality = 60;

// What the capture program works with: before the dialog, and what the test enters there.
struct Expected {
    UINT hotkey_modifiers;
    WORD hotkey;
    const wchar_t* folder;          // below the run folder
    std::set<std::wstring> files;   // below the folder after one Ctrl+S
    const wchar_t* last_size_item;  // of the fixed-size menu
};
const Expected kOld{MOD_CONTROL | MOD_SHIFT, 'E', L"old", {L"day\\old_01.bmp"}, L"320  x 240 "};
const Expected kNew{
    MOD_CONTROL | MOD_ALT, 'Q', L"new", {L"day\\new_001.jpg", L"day\\new_001.png"}, L"1234 x 567  : e2e"};

// The order in which a JPEG file stores the 64 entries of a table.
constexpr std::array<int, 64> kZigzag = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                                         12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                                         35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                                         58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// The luminance table that a JPEG of `quality` carries: the example table of the JPEG standard, scaled as the IJG
// library scales it for a quality, in row order.
std::vector<int> LuminanceTable(int quality) {
    static constexpr int kBase[64] = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
                                      14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
                                      18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
                                      49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
    const int scale = quality < 50 ? 5000 / quality : 200 - quality * 2;
    std::vector<int> table;
    for (const int base : kBase) table.push_back(std::clamp((base * scale + 50) / 100, 1, 255));
    return table;
}

// Table 0 of a JPEG file's quantisation tables, in row order; empty when the file has none.
std::vector<int> StoredLuminanceTable(const std::string& jpeg) {
    const auto byte = [&](std::size_t i) { return i < jpeg.size() ? static_cast<unsigned char>(jpeg[i]) : 0u; };
    for (std::size_t at = 2; at + 4 <= jpeg.size() && byte(at) == 0xFF && byte(at + 1) != 0xDA;) {
        const std::size_t end = at + 2 + (byte(at + 2) << 8 | byte(at + 3));
        for (std::size_t p = at + 4; byte(at + 1) == 0xDB && p < end;) {
            const bool wide = byte(p) >> 4, first = (byte(p) & 15) == 0;
            ++p;
            std::vector<int> table(64);
            for (const int place : kZigzag) {
                table[static_cast<std::size_t>(place)] = static_cast<int>(wide ? byte(p) << 8 | byte(p + 1) : byte(p));
                p += wide ? 2 : 1;
            }
            if (first) return table;
        }
        at = end;
    }
    return {};
}

// True when no program holds the hotkey: this thread could register it.
bool HotkeyFree(UINT modifiers, UINT key) {
    constexpr int kProbeId = 0x0BAD;
    if (!RegisterHotKey(nullptr, kProbeId, modifiers, key)) return false;
    UnregisterHotKey(nullptr, kProbeId);
    return true;
}

class Together : public ProgramTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ProgramTest::SetUp());
        run_.copy_from_build(L"VistrelSetting.exe");
        WriteSettingsFile(run_.settings(), {{L"SaveDir", L"path", run_.file(L"old").wstring() + L"\\"},
                                            {L"SaveDir", L"DirFormat", L"day"},
                                            {L"SaveDir", L"FileFormat", L"old_%n2"},
                                            {L"File", L"Kind", L"1"}});
        ASSERT_NO_FATAL_FAILURE(Start());
        reader_.emplace(overlay_);
    }

    void TearDown() override {
        if (app_ && app_->process().running()) {
            EXPECT_EQ(app_->close(overlay_), 0u);
        }
    }

    // ---- The capture program ----

    ::testing::AssertionResult HotkeyTurnsSelectionModeOn(const Expected& e) {
        return e.hotkey_modifiers == (MOD_CONTROL | MOD_ALT)
                   ? ProgramTest::HotkeyTurnsSelectionModeOn({VK_CONTROL, VK_MENU, e.hotkey})
                   : ProgramTest::HotkeyTurnsSelectionModeOn({VK_CONTROL, VK_SHIFT, e.hotkey});
    }

    [[nodiscard]] std::optional<ShownMenu> OpenMenu(bool tray, UINT wanted_item) {
        if (tray ? !PostMessageW(overlay_, kTrayMessage, 0, WM_RBUTTONDOWN) : !Click(kMenuPoint, Button::right))
            return std::nullopt;
        return WaitForMenu(*reader_, app_->id(),
                           [&](const MenuItems& items) { return FindItem(items, wanted_item) != nullptr; });
    }

    ::testing::AssertionResult Choose(const MenuItem* item) {
        if (item == nullptr) return ::testing::AssertionFailure() << "no such item";
        if (!Click(Centre(item->rect)) || !WaitUntil([&] { return PopupMenus(app_->id()).empty(); }))
            return ::testing::AssertionFailure() << "the menu stays open";
        return ::testing::AssertionSuccess();
    }

    // The last item of the fixed-size submenu, the context menu closed again.
    std::wstring LastFixedSizeItem() {
        const auto context = OpenMenu(false, kEndSelection);
        if (!context) return L"<no context menu>";
        const MenuItems& sizes = context->items.at(kSizeMenu).submenu;
        const std::wstring last = sizes.empty() ? L"<empty>" : sizes.back().text;
        if (!PressKeys({VK_ESCAPE}) || !WaitUntil([&] { return PopupMenus(app_->id()).empty(); }))
            return L"<the menu stays open>";
        return last;
    }

    // Everything the user meets in the capture program works as `e` says, and nothing as `other` says. While a
    // settings dialog is open, neither hotkey is registered and the tray icon starts selection mode.
    void ExpectWorking(const Expected& e, const Expected& other, bool dialog_open = false) {
        if (dialog_open) {
            EXPECT_TRUE(HotkeyFree(e.hotkey_modifiers, e.hotkey)) << "registered while the dialog is open";
            ASSERT_TRUE(PostMessageW(overlay_, kTrayMessage, 0, WM_LBUTTONDOWN));
            ASSERT_TRUE(SelectionModeOn());
        } else {
            ASSERT_TRUE(HotkeyTurnsSelectionModeOn(e));
        }
        EXPECT_TRUE(HotkeyFree(other.hotkey_modifiers, other.hotkey)) << "the other hotkey is still registered";
        ASSERT_TRUE(Drag({kSelection.left, kSelection.top}, {kSelection.right, kSelection.bottom}));
        ASSERT_TRUE(FrameBecomes(kSelection));

        ASSERT_TRUE(PressKeys({VK_CONTROL, 'S'}));
        const fs::path folder = run_.file(e.folder);
        EXPECT_TRUE(WaitUntil([&] { return FilesBelow(folder).size() >= e.files.size(); })) << "nothing saved";
        ASSERT_TRUE(SendMessageTo(overlay_, WM_NULL, 0, 0)) << "the save does not end";
        EXPECT_EQ(FilesBelow(folder), e.files);
        EXPECT_EQ(FilesBelow(run_.file(other.folder)), std::set<std::wstring>{});
        for (const std::wstring& name : e.files) {
            const std::optional<DecodedImage> image = DecodeImage(folder / name);
            ASSERT_TRUE(image.has_value()) << fs::path(name).string() << " cannot be read";
            EXPECT_EQ(image->pixels.width, kSelection.right - kSelection.left);
            if (fs::path(name).extension() == L".jpg") {
                EXPECT_EQ(StoredLuminanceTable(ReadWholeFile(folder / name).value_or("")), LuminanceTable(kNewQuality))
                    << "not the quality of the settings";
            }
        }

        ASSERT_TRUE(SelectionModeOn());
        EXPECT_EQ(LastFixedSizeItem(), e.last_size_item);
    }

    // ---- The settings program ----

    // Its dialog once it answers; null when it does not show.
    HWND WaitForDialog() {
        HWND dialog = nullptr;
        if (!WaitUntil([&] { return (dialog = FindWindowW(kDialogClass, kDialogCaption)) != nullptr; })) return nullptr;
        return SendMessageTo(dialog, WM_NULL, 0, 0) ? dialog : nullptr;
    }

    HWND OpenFromTray() {
        const auto menu = OpenMenu(true, kOpenSettings);
        if (!menu || !Choose(FindItem(menu->items, kOpenSettings))) return nullptr;
        return WaitForDialog();
    }

    HWND StartOnItsOwn() {
        own_.emplace(Process::start(run_.file(L"VistrelSetting.exe"), run_.path()));
        return WaitForDialog();
    }

    // What a user does in the dialog: every change of kNew, the JPEG quality, a new fixed size.
    void EnterNewSettings(HWND dialog) {
        const auto item = [&](int id) { return GetDlgItem(dialog, id); };
        const auto set_text = [&](int id, const std::wstring& text) {
            ASSERT_TRUE(SendMessageTo(item(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()))) << id;
        };
        const auto click_button = [&](int id) { ASSERT_TRUE(SendMessageTo(item(id), BM_CLICK, 0, 0)) << id; };
        const auto select_tab = [&](int page) {
            ASSERT_TRUE(SendMessageTo(item(kTabs), TCM_SETCURFOCUS, static_cast<WPARAM>(page), 0));
        };

        ASSERT_TRUE(SendMessageTo(item(kModeHotKey), HKM_SETHOTKEY, (HOTKEYF_CONTROL | HOTKEYF_ALT) << 8 | 'Q', 0));
        for (const int format : {kBmp, kJpeg, kPng}) click_button(format);  // BMP off, JPEG and PNG on
        set_text(kSaveFolder, run_.file(kNew.folder).wstring());
        set_text(kFileTemplate, L"new_%n3");
        select_tab(kJpegPage);
        ASSERT_TRUE(SendMessageTo(item(kJpegQuality), TBM_SETPOS, TRUE, kNewQuality));
        select_tab(kListPage);
        set_text(kSizeWidth, L"1234");
        set_text(kSizeHeight, L"567");
        set_text(kSizeComment, L"e2e");
        click_button(kSizeRegister);
    }

    // Clicks `button`; OK and Cancel close the dialog.
    void Press(HWND dialog, int button) {
        if (button == kApply) {
            ASSERT_TRUE(SendMessageTo(GetDlgItem(dialog, kApply), BM_CLICK, 0, 0));
            return;
        }
        ASSERT_TRUE(PostMessageW(GetDlgItem(dialog, button), BM_CLICK, 0, 0));
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); })) << "the dialog stays open";
    }

    std::optional<MenuReader> reader_;
    std::optional<Process> own_;  // the settings program started by the test
};

struct TakeoverCase {
    const char* name;
    bool from_tray;            // else started on its own while the capture program runs
    std::vector<int> buttons;  // in this order
    bool taken_over;

    friend void PrintTo(const TakeoverCase& c, std::ostream* out) { *out << c.name; }
};

class SettingsTakeover : public Together, public ::testing::WithParamInterface<TakeoverCase> {};

TEST_P(SettingsTakeover, CaptureProgramWorksWithWhatWasSaved) {
    const TakeoverCase& c = GetParam();
    const std::optional<std::string> file_before = ReadWholeFile(run_.settings());

    const HWND dialog = c.from_tray ? OpenFromTray() : StartOnItsOwn();
    ASSERT_NE(dialog, nullptr) << "the settings dialog did not show";
    ASSERT_NO_FATAL_FAILURE(EnterNewSettings(dialog));
    for (const int button : c.buttons) {
        ASSERT_NO_FATAL_FAILURE(Press(dialog, button));
        if (button == kApply) {
            // The settings dialog is still open: Apply does not register the hotkey, so that the key field still
            // gets it. Nothing shows when the notice has been handled; a second is ample.
            Sleep(1000);
            EXPECT_TRUE(HotkeyFree(kNew.hotkey_modifiers, kNew.hotkey)) << "registered while the dialog is open";
            EXPECT_TRUE(HotkeyFree(kOld.hotkey_modifiers, kOld.hotkey));
        }
    }
    if (!c.taken_over) {
        EXPECT_EQ(ReadWholeFile(run_.settings()), file_before) << "the settings file changed";
    }
    const bool open = IsWindow(dialog) != FALSE;
    ASSERT_NO_FATAL_FAILURE(c.taken_over ? ExpectWorking(kNew, kOld, open) : ExpectWorking(kOld, kNew, open));

    if (open) {
        // Its end gives the hotkey back, with the key saved.
        ASSERT_TRUE(PostMessageW(overlay_, kTrayMessage, 0, WM_LBUTTONDOWN));
        ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(overlay_); }));
        ASSERT_NO_FATAL_FAILURE(Press(dialog, IDCANCEL));
        EXPECT_TRUE(HotkeyTurnsSelectionModeOn(kNew));
    }
    if (own_) {
        EXPECT_EQ(own_->wait_exit(), std::optional<DWORD>(0));
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, SettingsTakeover,
                         ::testing::Values(TakeoverCase{"TrayOk", true, {IDOK}, true},
                                           TakeoverCase{"TrayApplyThenCancel", true, {kApply, IDCANCEL}, true},
                                           TakeoverCase{"TrayCancel", true, {IDCANCEL}, false},
                                           TakeoverCase{"OwnOk", false, {IDOK}, true},
                                           // Checked while the dialog is still open: Apply alone takes effect,
                                           // but for the hotkey, which comes back when the dialog closes.
                                           TakeoverCase{"OwnApplyWhileOpen", false, {kApply}, true}),
                         [](const ::testing::TestParamInfo<TakeoverCase>& info) {
                             return std::string(info.param.name);
                         });

// The settings program started on its own: its key field records the capture program's hotkey instead of the
// capture program switching selection mode; the capture program has the hotkey again after Cancel and after the
// settings program has been killed. Parameter: killed.
class OwnDialog : public Together, public ::testing::WithParamInterface<bool> {};

TEST_P(OwnDialog, KeyFieldRecordsTheHotkeyWhichComesBackAfterwards) {
    const HWND dialog = StartOnItsOwn();
    ASSERT_NE(dialog, nullptr) << "the settings dialog did not show";
    EXPECT_TRUE(WaitUntil([] { return HotkeyFree(kOld.hotkey_modifiers, kOld.hotkey); }))
        << "the capture program keeps the hotkey";

    constexpr int kKeyPage = 2;
    const HWND field = GetDlgItem(dialog, kModeHotKey);
    ASSERT_TRUE(SendMessageTo(GetDlgItem(dialog, kTabs), TCM_SETCURFOCUS, kKeyPage, 0));
    ASSERT_TRUE(SendMessageTo(field, HKM_SETHOTKEY, 0, 0));
    RECT rect{};
    ASSERT_TRUE(GetWindowRect(field, &rect));
    ASSERT_TRUE(Click(Centre(rect)));
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(WaitUntil([&] {
        return GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info) && info.hwndFocus == field;
    })) << "the key field has no focus";
    const LRESULT recorded = (HOTKEYF_CONTROL | HOTKEYF_SHIFT) << 8 | kOld.hotkey;
    const auto field_value = [&] {
        DWORD_PTR value = 0;
        SendMessageTimeoutW(field, HKM_GETHOTKEY, 0, 0, SMTO_ABORTIFHUNG, 2000, &value);
        return static_cast<LRESULT>(value);
    };
    // A loaded Wine has lost single presses: a press that changes nothing is repeated.
    for (int press = 0; press < 3 && field_value() != recorded; ++press) {
        ASSERT_TRUE(PressKeys({VK_CONTROL, VK_SHIFT, kOld.hotkey}));
        (void)WaitUntil([&] { return field_value() == recorded; }, 3s);
    }
    EXPECT_EQ(field_value(), recorded) << "the key field did not record the hotkey";
    EXPECT_FALSE(IsWindowVisible(overlay_)) << "the hotkey reached the capture program";

    if (GetParam()) {
        own_->terminate();
        ASSERT_TRUE(own_->wait_exit().has_value());
    } else {
        ASSERT_NO_FATAL_FAILURE(Press(dialog, IDCANCEL));
    }
    EXPECT_TRUE(HotkeyTurnsSelectionModeOn(kOld));
}

INSTANTIATE_TEST_SUITE_P(Ends, OwnDialog, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Killed" : "Cancelled");
                         });

// Lists saved while the capture program runs, by the settings program or by anyone else behind its back, survive
// a size stored from its context menu afterwards; the new size goes after them.
class StoredSize : public Together, public ::testing::WithParamInterface<bool> {};

TEST_P(StoredSize, KeepsListsSavedMeanwhile) {
    const bool by_settings_program = GetParam();
    if (by_settings_program) {
        const HWND dialog = StartOnItsOwn();
        ASSERT_NE(dialog, nullptr) << "the settings dialog did not show";
        ASSERT_NO_FATAL_FAILURE(EnterNewSettings(dialog));
        ASSERT_NO_FATAL_FAILURE(Press(dialog, IDOK));
        ASSERT_EQ(own_->wait_exit(), std::optional<DWORD>(0));
    } else {
        const std::wstring file = run_.settings().wstring();
        WritePrivateProfileStringW(L"ImgSetting", L"SaveFixSizeDatasH", L"640,480,320,1234", file.c_str());
        WritePrivateProfileStringW(L"ImgSetting", L"SaveFixSizeDatasV", L"480,320,240,567", file.c_str());
        WritePrivateProfileStringW(L"ImgSetting", L"SaveFixSizeDatasC", L",,,e2e", file.c_str());
        WritePrivateProfileStringW(L"ImgSetting", L"SelectRatioDatasH", L"16", file.c_str());
        WritePrivateProfileStringW(L"ImgSetting", L"SelectRatioDatasV", L"9", file.c_str());
        WritePrivateProfileStringW(L"ImgSetting", L"SelectRatioDatasC", L"wide", file.c_str());
    }
    const Expected& keys = by_settings_program ? kNew : kOld;
    ASSERT_TRUE(HotkeyTurnsSelectionModeOn(keys));
    ASSERT_TRUE(Drag({kSelection.left, kSelection.top}, {kSelection.right, kSelection.bottom}));
    ASSERT_TRUE(FrameBecomes(kSelection));

    const auto context = OpenMenu(false, kEndSelection);
    ASSERT_TRUE(context.has_value()) << "no context menu";
    ASSERT_TRUE(Click(Centre(context->items.at(kSizeMenu).rect)));
    const auto sizes =
        WaitForMenu(*reader_, app_->id(), [](const MenuItems& items) { return FindItem(items, kSizeSave) != nullptr; });
    ASSERT_TRUE(sizes.has_value()) << "the fixed-size submenu did not open";
    ASSERT_TRUE(Choose(FindItem(sizes->items, kSizeSave)));
    HWND question = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (question = FindWindowW(kDialogClass, L"確認メッセージ")) != nullptr; }));
    ASSERT_TRUE(SendMessageTo(GetDlgItem(question, IDOK), BM_CLICK, 0, 0));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(question); })) << "the question stays open";

    const auto stored = [&](const wchar_t* key) { return ReadSetting(run_.settings(), L"ImgSetting", key); };
    // The lists are written one key after the other once the question has closed; the comments come last.
    EXPECT_TRUE(WaitUntil([&] { return stored(L"SaveFixSizeDatasC") == L",,,e2e,"; })) << "the size was not stored";
    EXPECT_EQ(stored(L"SaveFixSizeDatasH"), L"640,480,320,1234,120");
    EXPECT_EQ(stored(L"SaveFixSizeDatasV"), L"480,320,240,567,90");
    if (!by_settings_program) {
        EXPECT_EQ(stored(L"SelectRatioDatasH"), L"16") << "the ratios were written back";
    }
    ASSERT_TRUE(SelectionModeOn());
    EXPECT_EQ(LastFixedSizeItem(), L"120  x 90  ");
}

INSTANTIATE_TEST_SUITE_P(SavedBy, StoredSize, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "SettingsProgram" : "AnotherWriter");
                         });

}  // namespace

// The settings program seen from outside: its dialog, the nine pages behind the tab strip, the texts and whether
// they fit, the radio group, the keys that close it, a typed fault caught by the data exchange, and every control
// showing its setting when the dialog opens, with no settings file and with a hand-written one.
// Writes a screenshot of every page to e2e-artifacts/ beside the test program, named by language and DPI.
// Wine takes the display language from LANG: most tests read the Japanese texts and run on a Japanese system; the
// English ones skip there, and an English run repeats the layout checks.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <shlobj.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "setting/name_examples.h"
#include "support/image_file.h"
#include "support/input.h"
#include "support/pixels.h"
#include "support/process.h"
#include "support/run_folder.h"
#include "support/settings_file.h"
#include "support/wait.h"
#include "support/window_query.h"
#include "win32/scoped.h"

namespace {

using namespace e2e;

// Rectangles in physical pixels, as the dialog itself (per-monitor aware) lays them out.
[[maybe_unused]] const bool physical_pixels = SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);

// The program speaks English whenever Windows' display language is not Japanese.
bool EnglishSystem() {
    // PRIMARYLANGID drops the regional part, so only the main language counts. A German or French
    // system is then taken as English here, and the expected texts of the whole suite follow this
    // one answer.
    return PRIMARYLANGID(GetUserDefaultUILanguage()) != LANG_JAPANESE;
}

// FindDialog compares the whole caption, so this text is how start() recognises the dialog. If the
// program's caption changes in one language, the fixture times out there before a test body runs.
const wchar_t* DialogCaption() {
    return EnglishSystem() ? L"Vistrel Settings" : L"Vistrel設定画面";
}
// The class name the system gives its dialog boxes. Message boxes, the folder browser and the
// colour chooser carry it too, so the tests tell them apart by caption or by a handle other than
// dialog_.
constexpr wchar_t kDialogClass[] = L"#32770";

// Control ids by page; the position in the outer list is the tab's index. ExpectedVisible() and
// misplaced_controls() look pages up by that index, so reordering the tabs means reordering these
// rows.
const std::vector<std::vector<int>> kPages = {
    {1026, 1007, 1009, 1123, 1119, 1121, 1124, 1120, 1122, 1125,
     1027, 1044, 1046, 1047, 1048, 1050, 1071, 1070, 1091, 1092},
    {1133, 1111, 1108, 1102, 1099, 1103, 1098, 1101, 1100, 1104, 1109, 1096, 1105, 1137,
     1141, 1148, 1149, 1142, 1143, 1144, 1147, 1145, 1146, 1126, 1127, 1136, 1138, 1128,
     1131, 1132, 1134, 1129, 1130, 1117, 1113, 1139, 1140, 1115, 1107, 1135, 1114, 1116},
    {1029, 1002, 1057, 1019, 1030, 1003, 1031, 1004, 1034, 1008, 1035, 1011, 1039, 1013,
     1040, 1014, 1053, 1015, 1054, 1016, 1055, 1017, 1056, 1018, 1032, 1005, 1033, 1006},
    {1028, 1073},
    {1066, 1063, 1064, 1024},
    {1067, 1087, 1081},
    {1068, 1089, 1085},
    {1061, 1059, 1060, 1118, 1062, 1058, 1023, 1093, 1097, 1106, 1094, 1112},
    {1036, 1051, 1022, 1037, 1045, 1038, 1049},
};
// Ids that must stay hidden on every page. They are looked at all the same, so that one showing up
// fails the comparison. Several carry values that other tests read, such as 1020 and 1021, the
// colour numbers behind swatches 1045 and 1049.
const std::vector<int> kNeverShown = {1110, 1076, 1072, 1065, 1077, 1074, 1079, 1088, 1080, 1082, 1075,
                                      1069, 1078, 1083, 1090, 1084, 1086, 1001, 1042, 1020, 1021, 1043};
// What stays in view whichever tab is chosen: among others the tab strip 1025, the startup box
// 1052, the restore button 1012 and OK, Cancel and Apply (1010). ExpectedVisible() adds these to
// each page's own ids.
const std::vector<int> kAlwaysShown = {1025, 1041, 1012, 1052, IDOK, IDCANCEL, 1010};

// The layout and visibility checks walk this list and nothing else. A control added to the dialog
// is checked only after its id is entered in one of the three tables.
std::vector<int> AllControls() {
    std::vector<int> all = kNeverShown;
    for (const auto& page : kPages) all.insert(all.end(), page.begin(), page.end());
    all.insert(all.end(), kAlwaysShown.begin(), kAlwaysShown.end());
    return all;
}

// WM_GETTEXT is sent straight to the control because GetWindowText does not fetch a control's text
// from another process. The time limit keeps a hung program from hanging the test. A null or dead
// window also ends as "<no answer>", which no expected text equals.
std::wstring TextOf(HWND window) {
    wchar_t buffer[512] = {};
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, std::size(buffer), reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG,
                             5000, &length))
        return L"<no answer>";
    // The length is the other program's answer, so it is capped at 511, the buffer without its
    // terminator. A larger answer cannot make the string read past the array.
    return std::wstring(buffer, std::min<std::size_t>(length, std::size(buffer) - 1));
}

// Push buttons, check boxes, radio buttons and group boxes all report "Button", so callers that
// need the exact kind look at the BS_TYPEMASK bits of the style as well. A failed call leaves the
// name empty.
std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, static_cast<int>(std::size(name)));
    return name;
}

// Turns wide text into UTF-8 for the failure messages. The first conversion has no buffer and only
// measures, the second fills the string. The length is passed in, so no terminator is counted and
// an empty text gives an empty string.
std::string Narrow(const std::wstring& text) {
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

// CB_GETLBTEXT has no parameter for the buffer's size, so items must stay shorter than 64
// characters with their terminator. A missing combo answers 0 and an error -1; in both cases the
// loop does not run and the list comes back empty.
std::vector<std::wstring> ComboItems(HWND combo) {
    std::vector<std::wstring> items;
    const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t buffer[64] = {};
        SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
        items.emplace_back(buffer);
    }
    return items;
}

// A visible top-level dialog of `process_id` with `caption`.
HWND FindDialog(DWORD process_id, const wchar_t* caption) {
    // The caption is compared last on purpose: TextOf() sends a message into the other program,
    // and the checks before it limit that to visible dialogs.
    for (const WindowInfo& w : WindowsOf(process_id)) {
        if (w.visible && w.class_name == kDialogClass && TextOf(w.handle) == caption) return w.handle;
    }
    return nullptr;
}

// Runs the settings program from the test's own folder and drives it through window messages and
// real input. SetUp() copies the program, calls prepare() and starts it. Derived fixtures override
// prepare() to put a settings file or a shortcut in place, and tests reach controls through item()
// and pages through select_tab().
class SettingDialog : public ::testing::Test {
protected:
    void SetUp() override {
        run_.copy_from_build(L"VistrelSetting.exe");
        // Between copy and start: the program fills its controls while opening, so whatever a
        // derived fixture prepares has to be on disk before the next line.
        prepare();
        dialog_ = start(process_);
        ASSERT_NE(dialog_, nullptr) << "the settings dialog did not appear";
    }

    // What a test puts in place before the program starts.
    virtual void prepare() {}

    // Returns null when no dialog shows up in time or the program does not come to rest. The
    // caller passes the slot for the process: emplace() drops the process held there before, which
    // lets one test start the program twice, while another passes its own slot to run two copies
    // at once.
    HWND start(std::optional<Process>& process) {
        process.emplace(Process::start(run_.file(L"VistrelSetting.exe"), run_.path()));
        HWND dialog = nullptr;
        if (!WaitUntil([&] { return (dialog = FindDialog(process->id(), DialogCaption())) != nullptr; }))
            return nullptr;
        // A visible dialog may still be filling its controls. Waiting for the program to be idle
        // keeps the first read of a test from seeing half of them.
        return process->wait_input_idle() ? dialog : nullptr;
    }

    // Null for an id the dialog does not have. The helpers put up with that: IsWindowVisible
    // reports false and TextOf() gives "<no answer>".
    [[nodiscard]] HWND item(int id) const { return GetDlgItem(dialog_, id); }

    // TCM_SETCURFOCUS makes the tab control notify its dialog of the change, as a click does;
    // TCM_SETCURSEL would move the tab without a notification and leave the old page showing. The
    // read afterwards confirms that the change was accepted.
    void select_tab(int page) {
        ASSERT_TRUE(SendMessageTo(item(1025), TCM_SETCURFOCUS, static_cast<WPARAM>(page), 0));
        ASSERT_EQ(SendMessageW(item(1025), TCM_GETCURSEL, 0, 0), page);
    }

    // IsWindowVisible also looks at the parents, so a hidden dialog gives an empty set. Being a
    // set ordered by id, the result compares directly with ExpectedVisible().
    std::set<int> visible_controls() const {
        std::set<int> visible;
        for (const int id : AllControls()) {
            if (IsWindowVisible(item(id))) visible.insert(id);
        }
        return visible;
    }

    // Texts of the visible labels, buttons and group boxes that do not fit their control in the dialog's font (each
    // language's dialog template names its own).
    std::vector<std::string> clipped_texts() const {
        // The texts are measured here in the test, not asked of the program: a font like the
        // dialog's is created, each text is laid out at the width its control leaves for it, and
        // the size that comes out is compared with the control's.
        std::vector<std::string> clipped;
        const vistrel::win32::WindowDc screen(nullptr);
        const int points = EnglishSystem() ? 8 : 9;
        // The negative height asks for the height of the characters instead of the line cell.
        // Points become pixels by points * dpi / 72: 9 points at 144 dpi give 18 pixels, 8 points
        // at 96 dpi give 11 after rounding.
        const vistrel::win32::Font font(
            CreateFontW(-MulDiv(points, GetDeviceCaps(screen.get(), LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                        FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                        EnglishSystem() ? L"MS Shell Dlg" : L"MS UI Gothic"));
        const vistrel::win32::MemoryDc dc(CreateCompatibleDC(screen.get()));
        // Declared after the font and the DC, so it is destroyed before them. The order matters
        // because GDI does not free a font that is still selected into a DC.
        const vistrel::win32::SelectionGuard select(dc.get(), font.get());
        for (const int id : visible_controls()) {
            const HWND control = item(id);
            const std::wstring text = TextOf(control);
            const std::wstring kind = ClassOf(control);
            // Edit fields, lists and combos are passed over, since their content may scroll.
            // Labels without text, such as the swatches, have nothing to measure.
            if (text.empty() || (kind != L"Static" && kind != L"Button")) continue;
            RECT client{};
            GetClientRect(control, &client);
            const LONG style = GetWindowLongW(control, GWL_STYLE);
            const LONG type = style & BS_TYPEMASK;
            // The width left for the text, which starts as the whole client area and shrinks by
            // what the kind of button draws around its caption. A push button 75 pixels wide
            // leaves 69.
            int room = client.right;
            if (kind == L"Button") {
                if (type == BS_GROUPBOX) {
                    room -= 16;
                } else if (type == BS_AUTOCHECKBOX || type == BS_AUTORADIOBUTTON || type == BS_CHECKBOX) {
                    // Check boxes and radio buttons draw their mark beside the text. The system's
                    // menu check width, which grows with the display's scaling, stands for the
                    // mark, and 4 pixels for the gap.
                    room -= GetSystemMetrics(SM_CXMENUCHECK) + 4;
                } else {
                    room -= 6;
                }
            }
            // With DT_CALCRECT nothing is drawn. The text wraps at the given width and the
            // rectangle grows downwards; it grows to the right only when a single word is wider
            // than the room. DT_NOPREFIX counts an ampersand as a character.
            RECT needed{0, 0, room, 0};
            DrawTextW(dc.get(), text.c_str(), static_cast<int>(text.size()), &needed,
                      DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
            // A width beyond the room means a word that cannot be broken, a height beyond the
            // control means too many lines. Group boxes are judged by width alone.
            const bool fits = needed.right <= room && (type == BS_GROUPBOX || needed.bottom <= client.bottom);
            if (!fits) {
                // A second measurement without wrapping, for the message only: it tells how wide
                // the control would have to be to hold the text without wrapping.
                RECT one_line{};
                DrawTextW(dc.get(), text.c_str(), static_cast<int>(text.size()), &one_line, DT_CALCRECT | DT_NOPREFIX);
                clipped.push_back(std::to_string(id) + " \"" + Narrow(text) + "\" needs " +
                                  std::to_string(needed.right) + "x" + std::to_string(needed.bottom) + " (" +
                                  std::to_string(one_line.right) + " px unbroken), has " + std::to_string(room) + "x" +
                                  std::to_string(client.bottom));
            }
        }
        return clipped;
    }

    // Pairs of visible controls that overlap, group boxes and the tab strip left out.
    std::vector<std::string> overlapping_controls() const {
        // Group boxes and the tab strip are left out because other controls lie on them by design.
        // The rectangles are in screen coordinates, so they can be compared without converting.
        std::vector<std::pair<int, RECT>> boxes;
        for (const int id : visible_controls()) {
            const HWND control = item(id);
            if (id == 1025 ||
                (ClassOf(control) == L"Button" && (GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX))
                continue;
            RECT r{};
            GetWindowRect(control, &r);
            boxes.emplace_back(id, r);
        }
        std::vector<std::string> overlaps;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            // Starting after i takes each pair once and keeps a control from being compared with
            // itself.
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                RECT common{};
                // IntersectRect reports no overlap when two rectangles only touch: one ending at x
                // = 20 and one beginning at x = 20 pass.
                if (IntersectRect(&common, &boxes[i].second, &boxes[j].second)) {
                    overlaps.push_back(std::to_string(boxes[i].first) + " and " + std::to_string(boxes[j].first));
                }
            }
        }
        return overlaps;
    }

    // Visible controls that reach out of their place: out of the dialog's client area, a page's control into the tab
    // strip above the pages, a control partly inside a group box (wholly inside, or holding it, is fine); and the
    // dialog larger than the screen.
    std::vector<std::string> misplaced_controls(int page) const {
        // The findings are gathered as texts, not asserted here, so the caller can report all of
        // them for a page in one run. Controls are judged first against the dialog and the tab
        // strip, then against the group boxes found on the way.
        std::vector<std::string> misplaced;
        // Shared edges count as inside, so a control may sit flush with the border of what holds
        // it.
        const auto inside = [](const RECT& inner, const RECT& outer) {
            return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
                   inner.bottom <= outer.bottom;
        };
        const auto screen_rect = [](HWND window) {
            RECT r{};
            GetWindowRect(window, &r);
            return r;
        };
        RECT client{};
        GetClientRect(dialog_, &client);
        // The client rectangle starts at 0,0 of the dialog, while the controls' rectangles are on
        // the screen. Passing 2 points converts both corners in one call.
        MapWindowPoints(dialog_, nullptr, reinterpret_cast<POINT*>(&client), 2);
        const RECT tabs = screen_rect(item(1025));
        MONITORINFO monitor{};
        // GetMonitorInfo fails unless the size is set first, and the work area would stay 0,0,0,0,
        // so that any dialog would count as too large.
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(dialog_, MONITOR_DEFAULTTONEAREST), &monitor);
        // The work area is the screen without the taskbar, so a dialog partly behind the taskbar
        // is reported as well.
        if (!inside(screen_rect(dialog_), monitor.rcWork)) misplaced.push_back("the dialog is larger than the screen");

        // The test against the tab strip covers just the page's own controls. The strip itself and
        // the buttons that are always shown are not held to it.
        const std::vector<int>& on_page = kPages[static_cast<std::size_t>(page)];
        std::vector<std::pair<int, RECT>> groups;
        for (const int id : visible_controls()) {
            const RECT r = screen_rect(item(id));
            if (!inside(r, client)) misplaced.push_back(std::to_string(id) + " out of the dialog");
            if (std::find(on_page.begin(), on_page.end(), id) != on_page.end() && r.top < tabs.bottom)
                misplaced.push_back(std::to_string(id) + " in the tab strip");
            if (ClassOf(item(id)) == L"Button" && (GetWindowLongW(item(id), GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX)
                groups.emplace_back(id, r);
        }
        // A second pass, because a control can come before its group box in the id order and the
        // boxes must all be known first.
        for (const auto& [group, box] : groups) {
            for (const int id : visible_controls()) {
                const RECT r = screen_rect(item(id));
                RECT common{};
                // Reported only when the two overlap and neither holds the other: with a box from
                // x = 10 to 100, a control from 20 to 90 passes and one from 90 to 120 does not.
                // The box compared with itself passes as being inside.
                if (id != 1025 && IntersectRect(&common, &r, &box) && !inside(r, box) && !inside(box, r))
                    misplaced.push_back(std::to_string(id) + " partly in group box " + std::to_string(group));
            }
        }
        return misplaced;
    }

    // Declared before process_ and so destroyed after it: the folder holds the program file that
    // the process runs from.
    RunFolder run_ = RunFolder::for_current_test();
    std::optional<Process> process_;
    HWND dialog_ = nullptr;
};

// Builds the set from the tables alone, without asking the dialog, so it can be compared with
// visible_controls() in both directions: a missing control and one too many both fail.
std::set<int> ExpectedVisible(int page) {
    std::set<int> ids(kAlwaysShown.begin(), kAlwaysShown.end());
    ids.insert(kPages[static_cast<std::size_t>(page)].begin(), kPages[static_cast<std::size_t>(page)].end());
    return ids;
}

TEST_F(SettingDialog, EveryTabShowsExactlyItsPage) {
    ASSERT_EQ(SendMessageW(item(1025), TCM_GETITEMCOUNT, 0, 0), 9);
    EXPECT_EQ(visible_controls(), ExpectedVisible(0)) << "at start";
    // After the walk forward come jumps backward and across several tabs (8 to 3, 3 to 0, 0 to 8,
    // 8 to 1), so that hiding the old page cannot depend on the pages being visited in order.
    for (const int page : {1, 2, 3, 4, 5, 6, 7, 8, 3, 0, 8, 1}) {
        SCOPED_TRACE("page " + std::to_string(page));
        select_tab(page);
        EXPECT_EQ(visible_controls(), ExpectedVisible(page));
        // Comparing with an empty text also fails when the control is missing, since TextOf()
        // would then give "<no answer>".
        EXPECT_EQ(TextOf(item(1041)), L"");
        EXPECT_EQ(TextOf(item(1001)), L"");
    }
}

// Every page, at the display's DPI: all texts fit, every control lies in its place and no two overlap, and a
// screenshot for a person to look at.
TEST_F(SettingDialog, PagesAreLegible) {
    const fs::path artifacts = TestExeFolder() / L"e2e-artifacts";
    // The DPI and the language become part of the file name, so runs on differently scaled or
    // English displays do not overwrite each other's pictures.
    const std::wstring dpi = std::to_wstring(GetDpiForWindow(dialog_));
    const std::wstring language = EnglishSystem() ? L"en" : L"ja";
    for (int page = 0; page < 9; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        select_tab(page);
        // ADD_FAILURE lets the loop go on, so that one run lists the faults of all nine pages and
        // still takes their pictures.
        for (const std::string& text : clipped_texts()) ADD_FAILURE() << "clipped: " << text;
        for (const std::string& pair : overlapping_controls()) ADD_FAILURE() << "overlap: " << pair;
        for (const std::string& control : misplaced_controls(page)) ADD_FAILURE() << "misplaced: " << control;

        // The whole dialog with its children is painted anew and given time to reach the screen
        // before the capture; otherwise the picture could catch a page half drawn.
        RedrawWindow(dialog_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Sleep(300);
        const std::optional<RECT> area = WindowRect(dialog_);
        ASSERT_TRUE(area.has_value());
        const std::optional<Pixels> shot = CaptureScreen(*area);
        ASSERT_TRUE(shot.has_value());
        const fs::path file =
            artifacts / (L"setting-page-" + std::to_wstring(page) + L"-" + language + L"-" + dpi + L"dpi.png");
        EXPECT_TRUE(WritePng(file, *shot));
        std::cout << "screenshot: " << Narrow(file.wstring()) << "\n";
    }
}

TEST_F(SettingDialog, TextsItemsAndFrame) {
    // A sample that takes in the awkward cases: line breaks inside a label, a wide blank at the
    // end, an arrow as the whole caption. The comparison is exact, so a blank lost from the
    // dialog's texts fails here.
    const std::pair<int, const wchar_t*> texts[] = {
        {1026, L"保存先："},
        {1070, L"選択モード時はディスプレイの表示を静止"},
        {1061, L"選択モード解除\nダブルクリック設定："},
        {1093, L"右クリックメニューから保存時：\nキャプチャ待機時間　"},
        {1112, L"ログファイルを出力：　"},
        {1117, L"メニュー：画像保存サイズ(%)"},
        {1148, L"▲"},
        {IDOK, L"OK"},
        {IDCANCEL, L"キャンセル"},
        {1010, L"適用"},
    };
    for (const auto& [id, text] : texts) EXPECT_EQ(TextOf(item(id)), text) << id;

    // The order counts as much as the texts, because the tests of the filled dialog compare the
    // selected index: 0 stands for 32 bits, 1 for 24, 3 for 8. Two of the three combos lie on no
    // page but are filled all the same.
    for (const int id : {1073, 1077, 1078}) {
        EXPECT_EQ(ComboItems(item(id)), (std::vector<std::wstring>{L"32ビット", L"24ビット", L"16ビット", L"8ビット"}))
            << id;
    }

    // The limit holds for what a user types. WM_SETTEXT, which the tests fill fields with, is not
    // bound by it, so a limit that got lost would not show elsewhere.
    for (const int id : {1119, 1120}) EXPECT_EQ(SendMessageW(item(id), EM_GETLIMITTEXT, 0, 0), 30) << id;
    for (const int id : {1134, 1135, 1147}) EXPECT_EQ(SendMessageW(item(id), EM_GETLIMITTEXT, 0, 0), 20) << id;

    const LONG style = GetWindowLongW(dialog_, GWL_STYLE);
    EXPECT_EQ(style & WS_SYSMENU, 0) << "no close box";
    EXPECT_NE(GetWindowLongW(dialog_, GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);
    // The low word of the answer holds the id of the default button; the high word only flags that
    // there is one. This is the button Enter presses.
    EXPECT_EQ(LOWORD(SendMessageW(dialog_, DM_GETDEFID, 0, 0)), IDOK);
}

TEST_F(SettingDialog, SizeRadioButtonsFormOneGroup) {
    select_tab(1);
    // Reads the three buttons in the fixed order 1111, 1108, 1109. Comparing all three after each
    // click shows that the new one is checked and that the old one was released.
    const auto checks = [&] {
        return std::vector<LRESULT>{SendMessageW(item(1111), BM_GETCHECK, 0, 0),
                                    SendMessageW(item(1108), BM_GETCHECK, 0, 0),
                                    SendMessageW(item(1109), BM_GETCHECK, 0, 0)};
    };
    EXPECT_EQ(checks(), (std::vector<LRESULT>{1, 0, 0}));
    ASSERT_TRUE(SendMessageTo(item(1109), BM_CLICK, 0, 0));
    EXPECT_EQ(checks(), (std::vector<LRESULT>{0, 0, 1}));
    ASSERT_TRUE(SendMessageTo(item(1108), BM_CLICK, 0, 0));
    EXPECT_EQ(checks(), (std::vector<LRESULT>{0, 1, 0}));
    ASSERT_TRUE(SendMessageTo(item(1111), BM_CLICK, 0, 0));
    EXPECT_EQ(checks(), (std::vector<LRESULT>{1, 0, 0}));
}

// A letter in a number field: the width field refuses it as it is typed, a ratio field at the next take (a click
// on 1060). The message says so, the focus goes to the field and the put afterwards gives it its number back.
TEST_F(SettingDialog, LetterInANumberFieldIsRefused) {
    // This page holds 1060, the box clicked below to make the program take its fields. Both fields
    // under test lie on page 1.
    select_tab(7);
    for (const int field : {1099, 1142}) {
        SCOPED_TRACE(field);
        const std::wstring before = TextOf(item(field));
        // The width field's message box holds the sender until it closes: do not wait for the answer.
        DWORD_PTR ignored = 0;
        // The text ends in the letter O, not in a zero. For 1099 the 300 ms are expected to run
        // out, because the message box opens while WM_SETTEXT is still being handled. The result
        // is therefore ignored, and the search for the box decides.
        SendMessageTimeoutW(item(field), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"32O"), SMTO_NORMAL, 300, &ignored);
        if (field == 1142) {
            // The ratio field accepts the text for now, so something has to trigger a take. The
            // click is posted, since a sent one would wait until the message box closes.
            ASSERT_TRUE(PostMessageW(item(1060), BM_CLICK, 0, 0));
        }

        HWND box = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (box = FindDialog(process_->id(), L"VistrelSetting")) != nullptr; }))
            << "no message box titled with the program's name";
        // 0xFFFF is the id of the text label in a system message box.
        EXPECT_EQ(TextOf(GetDlgItem(box, 0xFFFF)), L"整数を入力してください。");
        ASSERT_TRUE(PostMessageW(box, WM_COMMAND, IDOK, 0));

        // The old number returns after the box has closed, at a moment the test cannot know, hence
        // the polling.
        EXPECT_TRUE(WaitUntil([&] { return TextOf(item(field)) == before; }))
            << "text: " << Narrow(TextOf(item(field)));
        // GetFocus answers only for the calling thread. GetGUIThreadInfo reads the focus of the
        // dialog's thread in the other process, and fails unless its size field is set.
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(dialog_, nullptr), &info));
        EXPECT_EQ(info.hwndFocus, item(field));
    }
}

// Numbers typed outside their spans come back as the values last saved; the ends of a span are kept.
TEST_F(SettingDialog, NumberFieldsHoldTheirSpans) {
    // Together with the second table these values mark out the spans: 1096 refuses 0 and 1000 but
    // keeps 999, while 1097 refuses -1 and 10000 but keeps 0.
    const std::pair<int, const wchar_t*> typed[] = {{1096, L"1000"}, {1096, L"0"}, {1097, L"10000"}, {1097, L"-1"}};
    for (const auto& [field, text] : typed) {
        const std::wstring before = TextOf(item(field));
        ASSERT_TRUE(SendMessageTo(item(field), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)));
        // Read at once, without polling: the old number has to be back by the time the sent
        // WM_SETTEXT returns.
        EXPECT_EQ(TextOf(item(field)), before) << field;
    }
    // std::pair turns the literals into pointers, which gives both elements one type although the
    // texts differ in length; the loop needs that.
    for (const auto& [field, text] : {std::pair{1096, L"999"}, std::pair{1097, L"0"}}) {
        ASSERT_TRUE(SendMessageTo(item(field), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)));
        EXPECT_EQ(TextOf(item(field)), text) << field;
    }
}

TEST_F(SettingDialog, EscapeCancelsAndEnterConfirms) {
    // PressKeys sends real keyboard input, which goes to the foreground window. Without this the
    // key could end up in some other program.
    SetForegroundWindow(dialog_);
    ASSERT_TRUE(PressKeys({VK_ESCAPE}));
    // The comparison is with an optional, so a program that does not end in time (no value) fails
    // just as one with another exit code does. Cancelling and confirming both have to end with 0.
    ASSERT_EQ(process_->wait_exit(), std::optional<DWORD>(0));

    // The first process has ended and its window handle is dead, so the dialog is started again
    // for the second key.
    dialog_ = start(process_);
    ASSERT_NE(dialog_, nullptr);
    SetForegroundWindow(dialog_);
    ASSERT_TRUE(PressKeys({VK_RETURN}));
    ASSERT_EQ(process_->wait_exit(), std::optional<DWORD>(0));
}

TEST_F(SettingDialog, SwatchesShowTheirColours) {
    select_tab(8);
    for (const auto& [id, colour] : {std::pair{1045, RgbOf(255, 0, 0)}, std::pair{1049, RgbOf(0, 0, 255)}}) {
        RECT r{};
        GetWindowRect(item(id), &r);
        // A rectangle of one pixel at the centre, away from any border the swatch may draw.
        const RECT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2, (r.left + r.right) / 2 + 1,
                          (r.top + r.bottom) / 2 + 1};
        // The screen is read, not the control, so the check has to wait until the page chosen
        // above is really painted.
        EXPECT_TRUE(WaitUntil([&] {
            const std::optional<Pixels> pixel = CaptureScreen(middle);
            return pixel && pixel->at(0, 0) == colour;
        })) << id;
    }
}

// The folder chooser (1009): the shell's browser opens over the dialog, and the folder picked in it lands in 1007.
TEST_F(SettingDialog, FolderChooserFillsTheSaveFolder) {
    const std::wstring before = TextOf(item(1007));
    // Posted, because the browser is modal: a sent click would not return until it closes, and the
    // test has to operate it meanwhile.
    ASSERT_TRUE(PostMessageW(item(1009), BM_CLICK, 0, 0));
    HWND browser = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        for (const WindowInfo& w : WindowsOf(process_->id())) {
            // The browser is found as the program's other visible dialog. That spares the test the
            // caption, which belongs to the shell.
            if (w.visible && w.class_name == kDialogClass && w.handle != dialog_) browser = w.handle;
        }
        return browser != nullptr;
    })) << "no folder browser";
    // The keys below move through the folder tree, so it has to be there before the first of them
    // arrives.
    ASSERT_TRUE(process_->wait_input_idle());
    SetForegroundWindow(browser);
    // The first folder of the tree, then OK.
    ASSERT_TRUE(PressKeys({VK_HOME}));
    ASSERT_TRUE(PressKeys({VK_DOWN}));
    ASSERT_TRUE(PressKeys({VK_RETURN}));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(browser); })) << "the browser stayed open";

    std::wstring folder;
    // The field is filled after the browser has gone, so the window closing is not yet the sign
    // that the text changed.
    ASSERT_TRUE(WaitUntil([&] { return (folder = TextOf(item(1007))) != before; }));
    // Which folder comes first depends on the system, so the test asks only that the text names a
    // directory that exists.
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        << Narrow(folder);
}

TEST_F(SettingDialog, ASecondCopyOpensItsOwnDialog) {
    std::optional<Process> second;
    // Both dialogs have the same caption. They are kept apart because FindDialog() looks only at
    // the windows of the process id it is given.
    const HWND other = start(second);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, dialog_);
    EXPECT_TRUE(process_->running());
}

// ---- Every control shows its setting when the dialog opens ----

const std::vector<int> kCheckBoxes = {1044, 1046, 1047, 1048, 1050, 1052, 1059, 1060, 1118, 1066, 1067, 1068,
                                      1070, 1092, 1098, 1111, 1108, 1109, 1112, 1087, 1088, 1089, 1090};
// Hot-key controls in the order of their settings: mode switch, then the accelerators from "AccelKey_OpenDir".
const std::vector<int> kHotKeys = {1002, 1019, 1003, 1004, 1008, 1011, 1013, 1014, 1015, 1016, 1017, 1018, 1005, 1006};

// The three numbers a track bar reports. The defaulted comparison lets a test check position and
// range in one step, so a right position in a wrong range still fails.
struct SliderState {
    int position;
    int min;
    int max;
    friend bool operator==(const SliderState&, const SliderState&) = default;
};

// A colour is kept twice in the dialog: as a painted label and as a number in an edit field that
// no page shows. The tests compare both with the same expected value.
struct Swatch {
    int id;
    int edit;  // the colour as a decimal number
    int page;  // the page that shows the swatch; -1 for a swatch never shown
};
// The order ties this table to Shown::colors: entry i there belongs to row i here. It runs line
// colours 1 and 2, then the transparent and background colours for GIF and for PNG.
const Swatch kSwatches[] = {{1045, 1020, 8},  {1049, 1021, 8}, {1081, 1079, 5},
                            {1082, 1080, -1}, {1085, 1083, 6}, {1086, 1084, -1}};

// What the controls should show.
struct Shown {
    // Control id to the text it must show. An id left out is simply not compared, unlike the check
    // boxes below.
    std::map<int, std::wstring> texts;
    std::set<int> checked;  // of kCheckBoxes; the others unchecked
    // Control id to the index of the selected row, not to the colour depth: 3 means 8 bits.
    std::map<int, int> combos;
    std::map<int, SliderState> sliders;
    std::vector<WORD> hot_keys;  // in the order of kHotKeys
    // All rows of each list in order, the row for a new entry included, so that a surplus row
    // fails as well.
    std::map<int, std::vector<std::wstring>> lists;
    std::array<COLORREF, 6> colors{};  // in the order of kSwatches
    // Whether box 1088 can be clicked. That depends on box 1087 being checked, and not on whether
    // 1088 itself is.
    bool gif_back_enabled = false;
    // The same for box 1090, which depends on 1089.
    bool png_back_enabled = false;
};

// LB_GETTEXT has no parameter for a buffer size, so the length is asked first and one place is
// added for the terminator. An error answers -1; the max() turns it into an empty row, and the row
// still counts. The last resize cuts the terminator off.
std::vector<std::wstring> RowsOf(HWND list) {
    std::vector<std::wstring> rows;
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        std::wstring row(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
        const LRESULT copied =
            SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(row.data()));
        row.resize(static_cast<std::size_t>(std::max<LRESULT>(copied, 0)));
        rows.push_back(row);
    }
    return rows;
}

// Packs a key the way the hot-key control takes and returns it: the key code in the low byte, the
// HOTKEYF_ flags in the high byte. Q with Alt (4) and Control (2) becomes 0x0651.
WORD HotKey(WORD key, BYTE flags) {
    return static_cast<WORD>(flags << 8 | key);
}

// The documents folder of the user running the tests, so the expected path differs between
// machines. A separator is added only where there is none, as a drive root already ends in one,
// and the result always ends in a separator.
std::wstring DefaultImageFolder() {
    wchar_t documents[MAX_PATH] = {};
    SHGetSpecialFolderPathW(nullptr, documents, CSIDL_PERSONAL, FALSE);
    std::wstring folder = documents;
    if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
    return folder + L"VistrelImage\\";
}

const std::wstring kNewEntry = L"=== 新規追加 ===";

// The dialog's state with no settings file. HandWrittenShown() starts from a copy and replaces
// what its file sets, so a default changed here reaches the expectations of both tests.
Shown DefaultsShown() {
    Shown e;
    e.texts = {{1007, DefaultImageFolder()},
               {1119, L"%Y-%m-%d"},
               {1120, L"%n4"},
               {1099, L"320"},
               {1100, L"240"},
               {1096, L"100"},
               {1097, L"350"},
               {1024, L"100"},
               {1022, L"3"},
               {1023, L"1"},
               {1142, L"0"},
               {1144, L"0"},
               {1147, L""},
               {1128, L"0"},
               {1132, L"0"},
               {1134, L""},
               {1115, L"0"},
               {1135, L""}};
    // File format box 1046 and the first of the three size buttons. The other boxes in kCheckBoxes
    // are thereby expected to be unchecked.
    e.checked = {1046, 1111};
    e.combos = {{1073, 0}, {1077, 0}, {1078, 0}};
    // Each slider as position, lowest and highest value. The positions repeat the numbers expected
    // in the fields 1024, 1022 and 1023, which show the same settings as text.
    e.sliders = {{1064, {100, 1, 100}}, {1051, {3, 1, 10}}, {1058, {1, 1, 10}}};
    const BYTE ctrl = HOTKEYF_CONTROL, ctrl_shift = HOTKEYF_CONTROL | HOTKEYF_SHIFT;
    // One entry for each control in kHotKeys, in that order: the mode switch first, then the
    // folder key, then pairs of a plain and a Shift combination.
    e.hot_keys = {HotKey('E', ctrl_shift), HotKey('D', ctrl),       HotKey('S', ctrl), HotKey('S', ctrl_shift),
                  HotKey('B', ctrl),       HotKey('B', ctrl_shift), HotKey('J', ctrl), HotKey('J', ctrl_shift),
                  HotKey('G', ctrl),       HotKey('G', ctrl_shift), HotKey('P', ctrl), HotKey('P', ctrl_shift),
                  HotKey('C', ctrl),       HotKey('C', ctrl_shift)};
    // Each list begins with the row for a new entry. An entry without a comment still shows the
    // separating " : ", so the blank at the end belongs to the expected text.
    e.lists = {
        {1141,
         {kNewEntry, L"1 x 1 : 正方形", L"3 x 4 : カメラ比率(縦)", L"4 x 3 : カメラ比率(横)",
          L"89 x 127 : 写真比率(縦)", L"127 x 89 : 写真比率(横)", L"100 x 148 : ハガキ比率(縦)",
          L"148 x 100 : ハガキ比率(横)"}},
        {1127, {kNewEntry, L"640 x 480 : ", L"480 x 320 : ", L"320 x 240 : "}},
        {1113,
         {kNewEntry, L"20% : ", L"40% : ", L"60% : ", L"80% : ", L"100% : ", L"120% : ", L"140% : ", L"160% : ",
          L"180% : ", L"200% : "}},
    };
    e.colors = {RGB(255, 0, 0),     RGB(0, 0, 255),     RGB(255, 255, 255),
                RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};
    return e;
}

// A file written by hand: a value off its default on every page, odd list lengths, keys in every form.
const std::vector<IniEntry> kHandWritten = {
    {L"HotKey_Change", L"idx", L"3"},  // alt and control
    {L"HotKey_Change", L"key", L"Q"},
    {L"AccelKey_Save", L"key", L"K"},
    {L"AccelKey_Save", L"virt", L"29"},  // shift, control and alt
    {L"AccelKey_BmpAll", L"key", L"N"},
    {L"AccelKey_BmpAll", L"virt", L"1"},  // no modifier
    {L"AccelKey_Png", L"key", L""},       // no key at all
    {L"ImgSetting", L"BmpColorCount", L"8"},
    {L"ImgSetting", L"JpgColorCount", L"24"},
    {L"ImgSetting", L"JpgQuality", L"42"},
    {L"ImgSetting", L"JpgProgression", L"1"},
    {L"ImgSetting", L"GifInterlacing", L"1"},
    {L"ImgSetting", L"GifTrnsColorFlag", L"1"},
    {L"ImgSetting", L"GifBackColorFlag", L"1"},
    {L"ImgSetting", L"GifTrnsColor", L"65535"},
    {L"ImgSetting", L"GifBackColor", L"123456"},
    {L"ImgSetting", L"PngColorCount", L"12"},  // no such depth: 32 bits
    {L"ImgSetting", L"PngInterlacing", L"1"},
    {L"ImgSetting", L"PngTrnsColorFlag", L"0"},
    {L"ImgSetting", L"PngBackColorFlag", L"1"},
    {L"ImgSetting", L"PngTrnsColor", L"8421504"},
    {L"ImgSetting", L"PngBackColor", L"255"},
    {L"ImgSetting", L"ImgSaveSizeMode", L"18"},  // scale, long side
    {L"ImgSetting", L"ImgScale", L"150"},
    {L"ImgSetting", L"ImgWidth", L"800"},
    {L"ImgSetting", L"ImgHeight", L"0"},
    {L"ImgSetting", L"SelectRatioDatasH", L"16,4,1"},
    {L"ImgSetting", L"SelectRatioDatasV", L"9, 3"},  // one short: only two entries
    {L"ImgSetting", L"SelectRatioDatasC", L"ワイド"},
    {L"ImgSetting", L"SaveFixSizeDatasH", L"1024,800,"},  // a final comma adds no entry
    {L"ImgSetting", L"SaveFixSizeDatasV", L"768,600"},
    {L"ImgSetting", L"SaveFixSizeDatasC", L"XGA"},  // shorter than its values
    {L"ImgSetting", L"SaveScaleDatas", L"50,+75"},
    {L"ImgSetting", L"SaveScaleDatasC", L"半分,"},
    {L"SaveDir", L"path", L"D:\\shots\\"},
    {L"SaveDir", L"DirFormat", L"%Y%m"},
    {L"SaveDir", L"FileFormat", L"cap_%n3"},
    {L"File", L"Kind", L"4097"},  // BMP and PNG
    {L"Screen", L"LineColor1", L"65280"},
    {L"Screen", L"LineColor2", L"8388736"},
    {L"Screen", L"LineBold", L"7"},
    {L"Screen", L"StillImageMode", L"1"},
    {L"Screen", L"CursorCaptureMode", L"1"},
    {L"SelModeOffFlag", L"Saved", L"1"},
    {L"SelModeOffFlag", L"DClick", L"1"},
    {L"SelModeOffFlag", L"DClickCapture", L"1"},
    {L"MoveDistance", L"KeyDown", L"4"},
    {L"RightMenu", L"WaitTime", L"1200"},
    {L"LogFile", L"OutputLogFlag", L"1"},
};

// The counterpart of kHandWritten, line by line. A change to an entry there needs the matching
// change here, and the entries with odd forms are where the two do not simply agree.
Shown HandWrittenShown() {
    Shown e = DefaultsShown();
    e.texts[1007] = L"D:\\shots\\";
    e.texts[1119] = L"%Y%m";
    e.texts[1120] = L"cap_%n3";
    e.texts[1099] = L"800";
    e.texts[1100] = L"0";
    e.texts[1096] = L"150";
    e.texts[1097] = L"1200";
    e.texts[1024] = L"42";
    e.texts[1022] = L"7";
    e.texts[1023] = L"4";
    // The whole set is replaced. File kind 4097 is 1 + 4096 and shows as 1044 and 1048, so 1046 is
    // no longer checked. Size mode 18 shows as the scale button 1109 together with box 1098.
    e.checked = {1044, 1048, 1109, 1098, 1066, 1067, 1068, 1070, 1092, 1059, 1060, 1118, 1112, 1087, 1088, 1090};
    // The index follows the depth: 8 bits is row 3 and 24 bits row 1. The 12 in the file matches
    // no row, so the first one, 32 bits, is chosen.
    e.combos = {{1073, 3}, {1077, 1}, {1078, 0}};
    e.sliders = {{1064, {42, 1, 100}}, {1051, {7, 1, 10}}, {1058, {4, 1, 10}}};
    // The file and the control number their modifiers differently: 3 in the file is Alt (1) plus
    // Control (2), while the control has Control as 2 and Alt as 4. Copying the number across
    // would give Control and Shift.
    e.hot_keys[0] = HotKey('Q', HOTKEYF_ALT | HOTKEYF_CONTROL);
    e.hot_keys[2] = HotKey('K', HOTKEYF_ALT | HOTKEYF_CONTROL | HOTKEYF_SHIFT);
    e.hot_keys[5] = HotKey('N', 0);
    // The file empties the key but names no modifiers, so those keep their default: no key, with
    // Control still set.
    e.hot_keys[10] = HotKey(0, HOTKEYF_CONTROL);
    // Three widths but two heights give two rows. The height " 3" keeps the blank it has in the
    // file, hence two blanks after the x, and the second row gets no comment since the file names
    // only one.
    e.lists[1141] = {kNewEntry, L"16 x 9 : ワイド", L"4 x  3 : "};
    e.lists[1127] = {kNewEntry, L"1024 x 768 : XGA", L"800 x 600 : "};
    // The rows show the text as the file holds it, so "+75" keeps its sign here.
    e.lists[1113] = {kNewEntry, L"50% : 半分", L"+75% : "};
    e.colors = {65280, 8388736, 65535, 123456, 8421504, 255};
    // The GIF transparent colour box is checked in the file, which frees its background box. For
    // PNG the transparent box is off, so 1090 is checked and yet disabled, and png_back_enabled
    // stays false.
    e.gif_back_enabled = true;
    return e;
}

class SettingDialogFilled : public SettingDialog {
protected:
    // Compares the open dialog with a complete expectation. Apart from choosing a page it uses
    // EXPECT, so one run names the controls that differ instead of stopping at the first. The
    // swatches come last because they need their pages brought to the front, which leaves another
    // page showing.
    void expect_shown(const Shown& e) {
        for (const auto& [id, text] : e.texts) {
            EXPECT_EQ(TextOf(item(id)), text) << id << " shows \"" << Narrow(TextOf(item(id))) << '"';
        }
        for (const int id : kCheckBoxes) {
            // Goes through the full list of boxes, not just the expected ones, so that a box
            // checked by mistake is found.
            EXPECT_EQ(SendMessageW(item(id), BM_GETCHECK, 0, 0), e.checked.count(id) ? BST_CHECKED : BST_UNCHECKED)
                << id;
        }
        for (const auto& [id, selected] : e.combos)
            EXPECT_EQ(SendMessageW(item(id), CB_GETCURSEL, 0, 0), selected) << id;
        for (const auto& [id, state] : e.sliders) {
            // These messages return plain numbers and carry no pointers, so they work across the
            // process border without shared memory.
            const SliderState shown{static_cast<int>(SendMessageW(item(id), TBM_GETPOS, 0, 0)),
                                    static_cast<int>(SendMessageW(item(id), TBM_GETRANGEMIN, 0, 0)),
                                    static_cast<int>(SendMessageW(item(id), TBM_GETRANGEMAX, 0, 0))};
            EXPECT_EQ(shown, state) << id << ": position " << shown.position << ", range " << shown.min << " to "
                                    << shown.max;
        }
        for (std::size_t i = 0; i < kHotKeys.size(); ++i) {
            EXPECT_EQ(LOWORD(SendMessageW(item(kHotKeys[i]), HKM_GETHOTKEY, 0, 0)), e.hot_keys[i]) << kHotKeys[i];
        }
        for (const auto& [id, rows] : e.lists) {
            const std::vector<std::wstring> shown = RowsOf(item(id));
            EXPECT_EQ(shown, rows) << id << ": " << shown.size() << " rows, the last \""
                                   << (shown.empty() ? "" : Narrow(shown.back())) << '"';
            EXPECT_EQ(SendMessageW(item(id), LB_GETCURSEL, 0, 0), 0) << id << ": the new-entry row is selected";
        }
        // IsWindowEnabled returns a BOOL; comparing it with FALSE first makes both sides a bool.
        EXPECT_EQ(IsWindowEnabled(item(1088)) != FALSE, e.gif_back_enabled);
        EXPECT_EQ(IsWindowEnabled(item(1090)) != FALSE, e.png_back_enabled);

        for (std::size_t i = 0; i < std::size(kSwatches); ++i) {
            const Swatch& swatch = kSwatches[i];
            SCOPED_TRACE("swatch " + std::to_string(swatch.id));
            EXPECT_EQ(TextOf(item(swatch.edit)), std::to_wstring(e.colors[i]));
            EXPECT_NE(GetWindowLongW(item(swatch.edit), GWL_STYLE) & ES_READONLY, 0);
            // A label tells its dialog about clicks only with this style, and the colour chooser
            // is opened by such a click.
            EXPECT_NE(GetWindowLongW(item(swatch.id), GWL_STYLE) & SS_NOTIFY, 0) << "clicks reach the dialog";
            // Swatches on no page have no pixels to look at. Their number and styles have been
            // checked by then.
            if (swatch.page < 0) continue;
            select_tab(swatch.page);
            RECT r{};
            GetWindowRect(item(swatch.id), &r);
            const RECT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2, (r.left + r.right) / 2 + 1,
                              (r.top + r.bottom) / 2 + 1};
            // The expected value is a COLORREF, with red in the lowest byte, while captured pixels
            // are of type Rgb, so it is converted before the two are compared.
            const Rgb expected = FromColorref(e.colors[i]);
            // Kept outside the lambda so that the failure message can name the colour seen last.
            Rgb seen = 0;
            EXPECT_TRUE(WaitUntil([&] {
                const std::optional<Pixels> pixel = CaptureScreen(middle);
                return pixel && (seen = pixel->at(0, 0)) == expected;
            })) << "painted "
                << std::hex << seen << ", expected " << expected;
        }
    }
};

TEST_F(SettingDialogFilled, WithoutASettingsFileEveryControlShowsItsDefault) {
    expect_shown(DefaultsShown());
    // The program must not create the file just by being opened and filling its controls from the
    // defaults.
    EXPECT_FALSE(fs::exists(run_.settings())) << "opening the dialog writes nothing";
}

// Any of the fixtures above, on the hand-written settings file; before_ holds its bytes.
template <class Fixture>
class FromHandWrittenFile : public Fixture {
protected:
    // "this->" is required because run_ belongs to a base class that depends on the template
    // parameter. The bytes are read back after the write, while the program is not yet running, so
    // they are what an untouched file must still hold at the end.
    void prepare() override {
        WriteSettingsFile(this->run_.settings(), kHandWritten);
        before_ = ReadWholeFile(this->run_.settings());
    }
    std::optional<std::string> before_;
};

using SettingDialogFromFile = FromHandWrittenFile<SettingDialogFilled>;

TEST_F(SettingDialogFromFile, EveryControlShowsItsSetting) {
    expect_shown(HandWrittenShown());
    // A comparison of bytes, not of settings, so even a rewrite with the same values but other
    // spacing or order would fail.
    EXPECT_EQ(ReadWholeFile(run_.settings()), before_) << "opening the dialog writes nothing";
}

// A file named like the shortcut in the Startup folder checks the startup box, whatever the file holds.
class SettingDialogWithShortcut : public SettingDialog {
protected:
    void prepare() override {
        wchar_t startup[MAX_PATH] = {};
        ASSERT_TRUE(SHGetSpecialFolderPathW(nullptr, startup, CSIDL_STARTUP, TRUE));
        // This is the Startup folder of the user running the tests, not the run's own folder.
        // TearDown() therefore has to remove the file, or the next test would find the box
        // checked.
        shortcut_ = fs::path(startup) / L"Vistrel.lnk";
        ASSERT_FALSE(fs::exists(shortcut_)) << "a shortcut was left behind";
        // The content is no valid link, on purpose: the box has to go by the file's presence
        // alone.
        WriteWholeFile(shortcut_, "not really a shortcut");
    }
    // Runs after a failed test too. The path is empty when the folder could not be found, and the
    // error code overload does not throw when there is nothing to remove.
    void TearDown() override {
        std::error_code ignored;
        if (!shortcut_.empty()) fs::remove(shortcut_, ignored);
    }
    fs::path shortcut_;
};

TEST_F(SettingDialogWithShortcut, StartupBoxIsChecked) {
    EXPECT_EQ(SendMessageW(item(1052), BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(SettingDialog, StartupBoxIsUncheckedWithoutTheShortcut) {
    // Holds only while no other test has left its shortcut behind, which is why the fixtures that
    // deal with it clean up in TearDown().
    EXPECT_EQ(SendMessageW(item(1052), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

// ---- Apply, OK, Cancel and restore defaults ----

using SettingsTable = std::map<std::wstring, std::wstring>;  // "Section/key" -> the value as the file holds it

// Every key of the file, read section by section as the private-profile functions give them (quotes kept).
SettingsTable ReadAllSettings(const fs::path& file) {
    // The file is listed as a whole instead of being asked for known keys, so that a key the
    // program should not have written comes to light.
    SettingsTable table;
    std::vector<wchar_t> names(8192);
    const DWORD length = GetPrivateProfileSectionNamesW(names.data(), static_cast<DWORD>(names.size()), file.c_str());
    // The names come as one block of terminated strings, one after another, with an empty one at
    // the end. Each step skips a name and its terminator; the loop ends at the empty name or the
    // reported length.
    for (const wchar_t* name = names.data(); name < names.data() + length && *name; name += wcslen(name) + 1) {
        std::vector<wchar_t> lines(32768);
        const DWORD used =
            GetPrivateProfileSectionW(name, lines.data(), static_cast<DWORD>(lines.size()), file.c_str());
        for (const wchar_t* line = lines.data(); line < lines.data() + used && *line; line += wcslen(line) + 1) {
            const std::wstring text = line;
            const std::size_t equals = text.find(L'=');
            // Cut at the first equals sign, so a value may contain others. A line without one goes
            // in as a key with an empty value.
            table[std::wstring(name) + L"/" + text.substr(0, equals)] =
                equals == std::wstring::npos ? L"" : text.substr(equals + 1);
        }
    }
    return table;
}

// What the settings program writes when nothing was changed and the documents folder is the default.
SettingsTable DefaultFile() {
    // The base for the expected files: tests copy it and change or remove the keys that their
    // actions affect. It names all lists, although the program writes a list only after it was
    // edited or restored.
    SettingsTable t = {
        {L"HotKey_Change/idx", L"6"},
        {L"HotKey_Change/key", L"E"},
        {L"ImgSetting/BmpColorCount", L"32"},
        {L"ImgSetting/JpgColorCount", L"32"},
        {L"ImgSetting/JpgQuality", L"100"},
        {L"ImgSetting/JpgProgression", L"0"},
        {L"ImgSetting/GifInterlacing", L"0"},
        {L"ImgSetting/GifTrnsColorFlag", L"0"},
        {L"ImgSetting/GifBackColorFlag", L"0"},
        {L"ImgSetting/GifTrnsColor", L"16777215"},
        {L"ImgSetting/GifBackColor", L"16777215"},
        {L"ImgSetting/PngColorCount", L"32"},
        {L"ImgSetting/PngInterlacing", L"0"},
        {L"ImgSetting/PngTrnsColorFlag", L"0"},
        {L"ImgSetting/PngBackColorFlag", L"0"},
        {L"ImgSetting/PngTrnsColor", L"16777215"},
        {L"ImgSetting/PngBackColor", L"16777215"},
        {L"ImgSetting/ImgSaveSizeMode", L"0"},
        {L"ImgSetting/ImgScale", L"100"},
        {L"ImgSetting/ImgWidth", L"320"},
        {L"ImgSetting/ImgHeight", L"240"},
        {L"ImgSetting/SelectRatioDatasH", L"1,3,4,89,127,100,148"},
        {L"ImgSetting/SelectRatioDatasV", L"1,4,3,127,89,148,100"},
        {L"ImgSetting/SelectRatioDatasC",
         L"正方形,カメラ比率(縦),カメラ比率(横),写真比率(縦),写真比率(横),ハガキ比率(縦),ハガキ比率(横)"},
        {L"ImgSetting/SaveFixSizeDatasH", L"640,480,320"},
        {L"ImgSetting/SaveFixSizeDatasV", L"480,320,240"},
        {L"ImgSetting/SaveFixSizeDatasC", L",,"},
        {L"ImgSetting/SaveScaleDatas", L"20,40,60,80,100,120,140,160,180,200"},
        {L"ImgSetting/SaveScaleDatasC", L",,,,,,,,,"},
        {L"SaveDir/path", DefaultImageFolder()},
        {L"SaveDir/DirFormat", L"%Y-%m-%d"},
        {L"SaveDir/FileFormat", L"%n4"},
        {L"File/Kind", L"16"},
        {L"Screen/LineColor1", L"255"},
        {L"Screen/LineColor2", L"16711680"},
        {L"Screen/LineBold", L"3"},
        {L"Screen/StillImageMode", L"0"},
        {L"Screen/CursorCaptureMode", L"0"},
        {L"SelModeOffFlag/Saved", L"0"},
        {L"SelModeOffFlag/DClick", L"0"},
        {L"SelModeOffFlag/DClickCapture", L"0"},
        {L"MoveDistance/KeyDown", L"1"},
        {L"RightMenu/WaitTime", L"350"},
        {L"LogFile/OutputLogFlag", L"0"},
    };
    const std::pair<const wchar_t*, wchar_t> keys[] = {{L"OpenDir", L'D'}, {L"Save", L'S'}, {L"Bmp", L'B'},
                                                       {L"Jpg", L'J'},     {L"Gif", L'G'},  {L"Png", L'P'},
                                                       {L"Copy", L'C'}};
    for (const auto& [name, key] : keys) {
        const std::wstring section = std::wstring(L"AccelKey_") + name;
        t[section + L"/key"] = std::wstring(1, key);
        // Accelerator flags added up: virtual key (1) and Control (8) make 9. The form for the
        // whole screen adds Shift (4), which makes 13.
        t[section + L"/virt"] = L"9";
        // Opening the folder has no form for the whole screen, so this name gets one section and
        // the other six get two: 13 sections, which with the mode hotkey match the 14 entries of
        // kHotKeys.
        if (section == L"AccelKey_OpenDir") continue;
        t[section + L"All/key"] = std::wstring(1, key);
        t[section + L"All/virt"] = L"13";
    }
    return t;
}

// Lists only the differences between the two tables, as missing, different or unexpected keys. The
// full tables run to some seventy entries, in which a single wrong value would be hard to find.
std::string Describe(const SettingsTable& expected, const SettingsTable& seen) {
    std::string out;
    for (const auto& [key, value] : expected) {
        const auto it = seen.find(key);
        if (it == seen.end()) {
            out += "\n  missing " + Narrow(key);
        } else if (it->second != value) {
            out += "\n  " + Narrow(key) + ": \"" + Narrow(it->second) + "\", expected \"" + Narrow(value) + '"';
        }
    }
    for (const auto& [key, value] : seen) {
        if (!expected.count(key)) out += "\n  unexpected " + Narrow(key) + "=" + Narrow(value);
    }
    return out;
}

// Adds the actions of a user to the fixture. A button that may open a message box has to be posted
// and then answered with answer_message_box(); Click() is for those that return at once.
class SettingButtons : public SettingDialog {
protected:
    // Setting the text makes a single-line edit field report a change to its dialog, so the
    // program reacts as it does to typing.
    void set_text(int id, const std::wstring& text) {
        ASSERT_TRUE(SendMessageTo(item(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()))) << id;
    }
    // Sent, not posted: when it returns, the program has handled the click and the result can be
    // read without waiting. If the click opened a message box, the send would be held up and fail.
    void Click(int id) { ASSERT_TRUE(SendMessageTo(item(id), BM_CLICK, 0, 0)) << id; }

    // The message box titled with the program's name: its text; the box is closed with OK.
    std::wstring answer_message_box() {
        HWND box = nullptr;
        if (!WaitUntil([&] { return (box = FindDialog(process_->id(), L"VistrelSetting")) != nullptr; }))
            return L"<no message box>";
        // The text has to be read first, because the label goes away with its box.
        const std::wstring text = TextOf(GetDlgItem(box, 0xFFFF));
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        // Waiting for the box to go matters to tests that expect two messages in a row: the next
        // search could otherwise find this one again.
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); })) << "the message stays open";
        return text;
    }

    // Reads the file through the same functions the program's settings are stored for, and
    // compares in full, so extra keys fail as well as missing ones.
    void expect_file(const SettingsTable& expected) {
        const SettingsTable seen = ReadAllSettings(run_.settings());
        EXPECT_EQ(seen, expected) << Describe(expected, seen);
    }

    void close_with(int button) {
        // Posted, because the click ends the program and a sender might wait for an answer from a
        // window that is gone.
        ASSERT_TRUE(PostMessageW(item(button), BM_CLICK, 0, 0));
        ASSERT_EQ(process_->wait_exit(), std::optional<DWORD>(0));
    }
};

// One control of every kind on several pages, Apply, and the whole file.
TEST_F(SettingButtons, ApplyWritesWhatTheControlsHold) {
    // Alt+Q from the extended block: the file has no place for that flag. Ctrl+Space: a blank key, quoted.
    ASSERT_TRUE(SendMessageTo(item(1002), HKM_SETHOTKEY, HotKey('Q', HOTKEYF_ALT | HOTKEYF_EXT), 0));
    ASSERT_TRUE(SendMessageTo(item(1019), HKM_SETHOTKEY, HotKey(VK_SPACE, HOTKEYF_CONTROL), 0));
    set_text(1007, L"C:\\shots");
    set_text(1120, L"shot_%n3");
    Click(1044);  // BMP as well
    select_tab(4);
    ASSERT_TRUE(SendMessageTo(item(1064), TBM_SETPOS, TRUE, 70));
    EXPECT_TRUE(WaitUntil([&] { return TextOf(item(1024)) == L"70"; })) << "the number follows the slider";
    select_tab(1);
    set_text(1128, L"11520");  // three 4K screens side by side
    set_text(1132, L"2160");
    set_text(1134, L"4K3");
    Click(1129);
    EXPECT_EQ(RowsOf(item(1127)).back(), L"11520 x 2160 : 4K3");
    select_tab(7);
    // The test leaves this field refused on purpose. The file expected below has no other value
    // for it than the default 350.
    set_text(1097, L"10000");  // beyond its span: the last saved delay comes back
    EXPECT_EQ(TextOf(item(1097)), L"350");

    Click(1010);
    SettingsTable expected = DefaultFile();
    // Alt alone is 1 in the file. The extended flag set above has no counterpart there, so it must
    // leave no trace in this number.
    expected[L"HotKey_Change/idx"] = L"1";
    expected[L"HotKey_Change/key"] = L"Q";
    // Blanks around a value are dropped when a settings file is read, so a key that is a blank has
    // to be stored in quotes. ReadAllSettings() shows them, while ReadSetting() below gives the
    // bare blank.
    expected[L"AccelKey_OpenDir/key"] = L"\" \"";
    expected[L"AccelKey_OpenDir/virt"] = L"9";
    expected[L"SaveDir/path"] = L"C:\\shots";
    expected[L"SaveDir/FileFormat"] = L"shot_%n3";
    // The kinds are bits added up: the default 16 plus 1 for BMP.
    expected[L"File/Kind"] = L"17";
    expected[L"ImgSetting/JpgQuality"] = L"70";
    // The new entry goes to the end of three parallel lists. In the comments, the three entries
    // before it are empty, so three commas come before "4K3".
    expected[L"ImgSetting/SaveFixSizeDatasH"] = L"640,480,320,11520";
    expected[L"ImgSetting/SaveFixSizeDatasV"] = L"480,320,240,2160";
    expected[L"ImgSetting/SaveFixSizeDatasC"] = L",,,4K3";
    // Lists the user did not edit are not written: there were none in the file, and there are none now.
    for (const wchar_t* list :
         {L"SelectRatioDatasH", L"SelectRatioDatasV", L"SelectRatioDatasC", L"SaveScaleDatas", L"SaveScaleDatasC"}) {
        expected.erase(std::wstring(L"ImgSetting/") + list);
    }
    expect_file(expected);
    EXPECT_EQ(ReadSetting(run_.settings(), L"AccelKey_OpenDir", L"key"), L" ") << "the quotes go on reading";
    EXPECT_EQ(IsWindowVisible(dialog_), TRUE) << "Apply leaves the dialog open";
}

TEST_F(SettingButtons, CommandListAndNameExamples) {
    const std::wstring file_example = TextOf(item(1122));
    EXPECT_EQ(file_example, L"(例) 0001.bmp");
    set_text(1120, L"shot_%n2");
    EXPECT_EQ(TextOf(item(1122)), L"(例) shot_01.bmp");
    // The serial number command belongs to file names. In the folder template it is no command, so
    // the example shows it unchanged.
    set_text(1119, L"x%n2");
    EXPECT_EQ(TextOf(item(1121)), L"(例) x%n2");

    // The label's click is reproduced by the notification it would send: its id in the low word,
    // the click code in the high word, and its handle.
    ASSERT_TRUE(PostMessageW(dialog_, WM_COMMAND, MAKEWPARAM(1125, STN_CLICKED), reinterpret_cast<LPARAM>(item(1125))));
    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (box = FindDialog(process_->id(), L"コマンド一覧")) != nullptr; }));
    // A message box with an owner disables that owner. Having none is what leaves the dialog
    // usable while the list is open.
    EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);
    // The list the help's page of name commands is made from.
    EXPECT_EQ(TextOf(GetDlgItem(box, 0xFFFF)), vistrel::kCommandListText);
    EXPECT_TRUE(IsWindowEnabled(dialog_)) << "the list does not block the dialog";
    PostMessageW(box, WM_COMMAND, IDOK, 0);
}

TEST_F(SettingButtons, EmptySaveFolderStopsApplyAndWritesNothing) {
    set_text(1007, L"");
    // The folder template is emptied too, yet the message expected is the one about the save
    // folder, so that check has to come first.
    set_text(1119, L"");
    ASSERT_TRUE(PostMessageW(item(1010), BM_CLICK, 0, 0));
    EXPECT_EQ(answer_message_box(), L"保存先が未設定です。\n\n登録処理を中断します。");
    ASSERT_TRUE(PostMessageW(item(IDOK), BM_CLICK, 0, 0));
    EXPECT_EQ(answer_message_box(), L"保存先が未設定です。\n\n登録処理を中断します。") << "OK stops too";
    EXPECT_TRUE(IsWindow(dialog_));
    // No file existed at the start, so its mere presence would show that one of the two attempts
    // wrote something.
    EXPECT_FALSE(fs::exists(run_.settings()));
}

// A take that fails stops Apply: its message, and nothing is written.
TEST_F(SettingButtons, FailedTakeStopsApply) {
    select_tab(1);
    set_text(1142, L"70000");
    ASSERT_TRUE(PostMessageW(item(1010), BM_CLICK, 0, 0));
    EXPECT_EQ(answer_message_box(), L"0 から 65535 までの整数を入力してください。");
    // The message is closed by now, and a program that carried on regardless would write after
    // that. The pause gives such a write the time to show.
    Sleep(300);
    EXPECT_FALSE(fs::exists(run_.settings()));
}

// A failed take or check on a page that is not shown: its page comes up, and its field has the focus.
TEST_F(SettingButtons, FailedCheckShowsThePageOfItsField) {
    // One round: bring shown_page to the front, put a bad text in a field on field_page, press
    // Apply, and expect the message and then the field's page with the focus on it. The two cases
    // cover a number out of range and an empty file name.
    struct Case {
        int shown_page;
        int field;
        const wchar_t* typed;
        int field_page;
        const wchar_t* message;
    };
    const Case cases[] = {
        {0, 1142, L"70000", 1, L"0 から 65535 までの整数を入力してください。"},
        {2, 1120, L"", 0, L"保存ファイル名が未設定です。\n\n登録処理を中断します。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        select_tab(c.shown_page);
        const std::wstring before = TextOf(item(c.field));
        set_text(c.field, c.typed);
        ASSERT_TRUE(PostMessageW(item(1010), BM_CLICK, 0, 0));
        EXPECT_EQ(answer_message_box(), c.message);
        // The focus is moved after the message has closed, so it is polled. Reading it needs
        // GetGUIThreadInfo, since it belongs to another process.
        EXPECT_TRUE(WaitUntil([&] {
            GUITHREADINFO info{};
            info.cbSize = sizeof info;
            return GetGUIThreadInfo(GetWindowThreadProcessId(dialog_, nullptr), &info) &&
                   info.hwndFocus == item(c.field);
        })) << "the field has no focus";
        EXPECT_EQ(SendMessageW(item(1025), TCM_GETCURSEL, 0, 0), c.field_page);
        EXPECT_TRUE(IsWindowVisible(item(c.field)));
        // Puts the good value back; otherwise the first case's number would stop the second before
        // it reached its own check.
        set_text(c.field, before);
    }
    EXPECT_FALSE(fs::exists(run_.settings()));
}

// Apply and OK refuse two key fields with one combination (the message names both fields, the later one gets the
// focus) and a new mode hotkey that another program holds (this test's thread, here); nothing is written.
TEST_F(SettingButtons, KeyClashOrHotkeyHeldElsewhereStopsApply) {
    constexpr BYTE ctrl = HOTKEYF_CONTROL, ctrl_alt = HOTKEYF_CONTROL | HOTKEYF_ALT;
    // field is the control that gets the new combination, focused the one that must end up with
    // the focus. They differ in the second case: the mode hotkey takes Ctrl+C, and the later of
    // the two fields, 1005, is the one shown to the user.
    struct Case {
        const char* name;
        int field;
        WORD key;
        int focused;
        const wchar_t* message;
    };
    const Case cases[] = {
        {"two accelerators", 1008, HotKey('S', ctrl), 1008,
         L"「設定形式で保存(選択範囲)」と「BMP保存(選択範囲)」に同じキー（Ctrl + S）が割り当てられています。"},
        {"hotkey and accelerator", 1002, HotKey('C', ctrl), 1005,
         L"「モード切替」と「クリップボード保存(選択範囲)」に同じキー（Ctrl + C）が割り当てられています。"},
        {"hotkey held elsewhere", 1002, HotKey('Q', ctrl_alt), 1002,
         L"モード切替のキー「Ctrl + Alt + Q」は他のプログラムが使用しているため、登録できません。"},
    };
    constexpr int kHeldId = 0x0BAD;
    // The system gives a combination to one holder at a time. With a null window it belongs to
    // this thread, so the program's own attempt to register it is refused for as long as the test
    // keeps it.
    ASSERT_TRUE(RegisterHotKey(nullptr, kHeldId, MOD_CONTROL | MOD_ALT, 'Q')) << "Ctrl+Alt+Q is taken already";
    select_tab(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Remembered and put back at the end of the round, so that one case's combination cannot
        // clash with the next.
        const LRESULT before = SendMessageW(item(c.field), HKM_GETHOTKEY, 0, 0);
        ASSERT_TRUE(SendMessageTo(item(c.field), HKM_SETHOTKEY, c.key, 0));
        // Both buttons save, so both have to refuse. OK comes second and must leave the dialog
        // open, which is checked after the loop.
        for (const int button : {1010, IDOK}) {
            ASSERT_TRUE(PostMessageW(item(button), BM_CLICK, 0, 0));
            EXPECT_EQ(answer_message_box(), std::wstring(c.message) + L"\n\n登録処理を中断します。");
            GUITHREADINFO info{};
            info.cbSize = sizeof info;
            EXPECT_TRUE(WaitUntil([&] {
                return GetGUIThreadInfo(GetWindowThreadProcessId(dialog_, nullptr), &info) &&
                       info.hwndFocus == item(c.focused);
            })) << "the focus is not on "
                << c.focused;
        }
        EXPECT_TRUE(IsWindow(dialog_));
        ASSERT_TRUE(SendMessageTo(item(c.field), HKM_SETHOTKEY, static_cast<WPARAM>(before), 0));
    }
    Sleep(300);
    EXPECT_FALSE(fs::exists(run_.settings()));

    // Let go, the combination is saved.
    UnregisterHotKey(nullptr, kHeldId);
    // The same combination as in the last case, so the refusal is shown to have come from the
    // holder and not from the combination itself.
    ASSERT_TRUE(SendMessageTo(item(1002), HKM_SETHOTKEY, HotKey('Q', ctrl_alt), 0));
    Click(1010);
    EXPECT_EQ(ReadSetting(run_.settings(), L"HotKey_Change", L"key"), L"Q");
}

TEST_F(SettingButtons, ColourChooserOpensOnTheSwatchColour) {
    select_tab(8);
    // Posts a click on the swatch and waits for the program's other visible dialog. Null after the
    // waiting time; the callers assert on that before they touch the chooser.
    const auto open = [&](int swatch) -> HWND {
        PostMessageW(dialog_, WM_COMMAND, MAKEWPARAM(swatch, STN_CLICKED), reinterpret_cast<LPARAM>(item(swatch)));
        HWND chooser = nullptr;
        const bool opened = WaitUntil([&] {
            for (const WindowInfo& w : WindowsOf(process_->id())) {
                if (w.visible && w.class_name == kDialogClass && w.handle != dialog_) chooser = w.handle;
            }
            return chooser != nullptr;
        });
        return opened ? chooser : nullptr;
    };
    const auto rgb_shown = [](HWND chooser) {
        // 706, 707 and 708 are the red, green and blue fields of the system's colour dialog, so
        // the three texts come in that order.
        return std::vector<std::wstring>{TextOf(GetDlgItem(chooser, 706)), TextOf(GetDlgItem(chooser, 707)),
                                         TextOf(GetDlgItem(chooser, 708))};
    };

    HWND chooser = open(1049);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(rgb_shown(chooser), (std::vector<std::wstring>{L"0", L"0", L"255"})) << "the second line colour";
    PostMessageW(chooser, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(chooser); }));
    // Blue as a COLORREF: 255 * 65536, since blue takes the third byte. The chooser showed the
    // same colour as 0, 0, 255.
    EXPECT_EQ(TextOf(item(1021)), L"16711680") << "Cancel keeps the colour";

    chooser = open(1045);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(rgb_shown(chooser), (std::vector<std::wstring>{L"255", L"0", L"0"}));
    // Only the blue part is changed, from 0 to 128. The result expected below, RGB(255, 0, 128),
    // therefore also shows that the red part was carried over.
    SendMessageW(GetDlgItem(chooser, 708), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"128"));
    PostMessageW(chooser, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(chooser); }));
    EXPECT_TRUE(WaitUntil([&] { return TextOf(item(1020)) == std::to_wstring(RGB(255, 0, 128)); }))
        << Narrow(TextOf(item(1020)));
}

TEST_F(SettingButtons, BackgroundColourBoxFollowsItsTransparentColourBox) {
    select_tab(5);
    EXPECT_FALSE(IsWindowEnabled(item(1088)));
    // Two clicks on the same box, so both directions are covered: it frees the background box and
    // locks it again.
    Click(1087);
    EXPECT_TRUE(IsWindowEnabled(item(1088)));
    Click(1087);
    EXPECT_FALSE(IsWindowEnabled(item(1088)));
    select_tab(6);
    Click(1089);
    EXPECT_TRUE(IsWindowEnabled(item(1090)));
}

// The JPEG quality thumb dragged from the middle to the left end: the number follows.
TEST_F(SettingButtons, DraggedSliderUpdatesItsNumber) {
    select_tab(4);
    SetForegroundWindow(dialog_);
    // Puts the thumb near the middle of the range 1 to 100, where the drag below takes hold.
    // Waiting for the number makes sure that a later change comes from the drag.
    ASSERT_TRUE(SendMessageTo(item(1064), TBM_SETPOS, TRUE, 50));
    ASSERT_TRUE(WaitUntil([&] { return TextOf(item(1024)) == L"50"; }));
    RECT r{};
    GetWindowRect(item(1064), &r);
    const int y = (r.top + r.bottom) / 2;
    // The pointer is let go 20 pixels to the left of the control, so the thumb runs against its
    // end, whatever the width of the track, and must stop at the lowest value, 1.
    ASSERT_TRUE(Drag({(r.left + r.right) / 2, y}, {r.left - 20, y}));
    EXPECT_TRUE(WaitUntil([&] { return TextOf(item(1024)) == L"1"; })) << Narrow(TextOf(item(1024)));
    EXPECT_EQ(SendMessageW(item(1064), TBM_GETPOS, 0, 0), 1);
}

using SettingButtonsFromFile = FromHandWrittenFile<SettingButtons>;

// Makes changes of several kinds, an edited list among them, then restores the defaults on top and
// cancels. None of it may reach the file, not even as a rewrite with equal values.
TEST_F(SettingButtonsFromFile, CancelAfterChangesAndRestoreWritesNothing) {
    set_text(1007, L"C:\\elsewhere");
    Click(1044);
    ASSERT_TRUE(SendMessageTo(item(1002), HKM_SETHOTKEY, HotKey('Z', HOTKEYF_CONTROL), 0));
    select_tab(1);
    set_text(1115, L"55");
    Click(1114);
    Click(1012);
    close_with(IDCANCEL);
    EXPECT_EQ(ReadWholeFile(run_.settings()), before_);
}

TEST_F(SettingButtonsFromFile, RestoreDefaultsThenOkKeepsTheSizeGroup) {
    select_tab(1);
    // Two comment fields on the same page with different fates: 1134 keeps its text when the
    // defaults are restored, while 1147 is cleared.
    set_text(1134, L"kept");
    set_text(1147, L"cleared");
    Click(1012);
    EXPECT_EQ(TextOf(item(1134)), L"kept");
    EXPECT_EQ(TextOf(item(1147)), L"");
    EXPECT_EQ(TextOf(item(1096)), L"150") << "the size group as last saved";
    // The restored folder template begins with the year, so the example has to start with its
    // first digit. Comparing no further keeps the test independent of the date.
    EXPECT_EQ(TextOf(item(1121)).substr(0, 5), L"(例) 2");
    close_with(IDOK);

    SettingsTable expected = DefaultFile();
    std::wstring folder = DefaultImageFolder();
    // The expected default path loses its final separator here, while DefaultFile() keeps the one
    // that DefaultImageFolder() adds.
    folder.pop_back();
    expected[L"SaveDir/path"] = folder;  // no separator at its end
    // The size group keeps the values of the hand-written file, while everything else in the
    // expected file, the lists included, is the default.
    expected[L"ImgSetting/ImgSaveSizeMode"] = L"18";
    expected[L"ImgSetting/ImgScale"] = L"150";
    expected[L"ImgSetting/ImgWidth"] = L"800";
    expected[L"ImgSetting/ImgHeight"] = L"0";
    expect_file(expected);
}

// A list the user did not edit stays as the capture program left it while the dialog was open.
TEST_F(SettingButtonsFromFile, ListNotEditedIsNotWrittenBack) {
    // Plays the part of the capture program, which changes a list behind the open dialog. Apply
    // must not put the old list, which the dialog read at opening, back over it.
    WritePrivateProfileStringW(L"ImgSetting", L"SaveFixSizeDatasH", L"11520,1024", run_.settings().c_str());
    WritePrivateProfileStringW(L"ImgSetting", L"SaveFixSizeDatasV", L"2160,768", run_.settings().c_str());
    select_tab(1);
    set_text(1115, L"75");
    Click(1114);  // the scale list is edited
    Click(1010);
    EXPECT_EQ(ReadSetting(run_.settings(), L"ImgSetting", L"SaveFixSizeDatasH"), L"11520,1024");
    EXPECT_EQ(ReadSetting(run_.settings(), L"ImgSetting", L"SaveFixSizeDatasV"), L"2160,768");
    // An edited list is written anew from its numbers: "+75" from the file comes out as 75, and
    // the entry added here makes the second 75.
    EXPECT_EQ(ReadSetting(run_.settings(), L"ImgSetting", L"SaveScaleDatas"), L"50,75,75");
    EXPECT_EQ(ReadSetting(run_.settings(), L"ImgSetting", L"SelectRatioDatasV"), L"9, 3") << "not edited either";
}

// A file that refuses the write (held open by another program that shares nothing): one message naming it, the
// dialog stays open, and what was edited reaches the file once it can be written again.
TEST_F(SettingButtonsFromFile, FileThatRefusesTheWriteIsReportedAndLosesNothing) {
    select_tab(1);
    set_text(1115, L"75");
    Click(1114);  // the scale list is edited
    {
        // A share mode of 0 keeps every other open out until the handle closes at the end of this
        // block, which is why the block is there.
        const vistrel::win32::FileHandle held(CreateFileW(run_.settings().c_str(), GENERIC_READ, 0, nullptr,
                                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(held);
        ASSERT_TRUE(PostMessageW(item(IDOK), BM_CLICK, 0, 0));
        const std::wstring message = answer_message_box();
        EXPECT_EQ(message.substr(0, 18), L"設定ファイルに書き込めませんでした。") << Narrow(message);
        EXPECT_NE(message.find(L"Vistrel.ini"), std::wstring::npos) << Narrow(message);
        // Time for a second message, or for the dialog to close by mistake, before the next two
        // lines rule both out.
        Sleep(300);
        EXPECT_TRUE(IsWindowVisible(dialog_)) << "OK keeps the dialog open";
        EXPECT_EQ(FindDialog(process_->id(), L"VistrelSetting"), nullptr) << "one message only";
    }
    // Only possible after the block, as the test's own reading would be refused too while the
    // handle was open.
    EXPECT_EQ(ReadWholeFile(run_.settings()), before_);

    // The same button again, with nothing entered anew: the edit must have survived the failed
    // attempt.
    close_with(IDOK);
    EXPECT_EQ(ReadSetting(run_.settings(), L"ImgSetting", L"SaveScaleDatas"), L"50,75,75");
}

// A file that cannot be read when the dialog opens (held open by another program that shares nothing): the dialog
// says so and writes nothing over it, not even on OK, until it can read it; then it shows what the file holds.
class SettingButtonsUnreadableFile : public FromHandWrittenFile<SettingButtons> {
protected:
    void prepare() override {
        // The base writes the file and reads its bytes first; once the handle below is open,
        // neither would work.
        FromHandWrittenFile::prepare();
        held_.reset(CreateFileW(run_.settings().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                nullptr));
        ASSERT_TRUE(held_);
    }
    // Held from before the program starts until the test resets it, which is the moment the file
    // becomes readable.
    vistrel::win32::FileHandle held_;
};

TEST_F(SettingButtonsUnreadableFile, NothingIsWrittenUntilTheFileCanBeRead) {
    const std::wstring unreadable = L"設定ファイルを読み込めません。";
    // This message comes from opening the dialog, without a button pressed, and has to be closed
    // before the next step.
    std::wstring message = answer_message_box();
    EXPECT_EQ(message.substr(0, unreadable.size()), unreadable) << Narrow(message);
    EXPECT_NE(message.find(L"Vistrel.ini"), std::wstring::npos) << Narrow(message);
    EXPECT_EQ(TextOf(item(1096)), L"100") << "the defaults show meanwhile";

    ASSERT_TRUE(PostMessageW(item(IDOK), BM_CLICK, 0, 0));
    message = answer_message_box();
    EXPECT_EQ(message.substr(0, unreadable.size()), unreadable) << Narrow(message);
    EXPECT_TRUE(IsWindowVisible(dialog_)) << "OK keeps the dialog open";

    held_.reset();
    // Both answers so far, at opening and on OK, must have left the file as it was; this is the
    // first time it can be read to find out.
    EXPECT_EQ(ReadWholeFile(run_.settings()), before_);
    // The first Apply that can read the file loads it instead of saving. Saving here would have
    // put the defaults on display over the user's settings.
    ASSERT_TRUE(PostMessageW(item(1010), BM_CLICK, 0, 0));
    message = answer_message_box();
    EXPECT_EQ(message.substr(0, 12), L"設定ファイルを読み込める") << Narrow(message);
    EXPECT_EQ(ReadWholeFile(run_.settings()), before_) << "read again, not written";
    EXPECT_EQ(TextOf(item(1007)), L"D:\\shots\\");
    EXPECT_EQ(TextOf(item(1096)), L"150");

    // Now that the dialog shows the file's own values, OK saves as usual, and the values have to
    // survive that.
    close_with(IDOK);
    EXPECT_EQ(ReadSetting(run_.settings(), L"SaveDir", L"path"), L"D:\\shots\\");
    EXPECT_EQ(ReadSetting(run_.settings(), L"ImgSetting", L"ImgScale"), L"150");
}

// A file written by hand or by another version: numbers outside their fields and a hotkey with the Windows key.
class SettingButtonsOddFile : public SettingButtons {
protected:
    void prepare() override {
        WriteSettingsFile(run_.settings(), {
                                               {L"HotKey_Change", L"idx", L"14"},  // Windows key, Ctrl, Shift
                                               {L"HotKey_Change", L"key", L"E"},
                                               {L"ImgSetting", L"JpgQuality", L"150"},
                                               {L"ImgSetting", L"ImgScale", L"0"},
                                               {L"ImgSetting", L"ImgWidth", L"70000"},
                                               {L"ImgSetting", L"SelectRatioDatasH", L"70000,4"},
                                               {L"ImgSetting", L"SelectRatioDatasV", L"-3,3"},
                                               {L"RightMenu", L"WaitTime", L"-20"},
                                           });
    }
};

// They open without a message, brought into their fields' spans; typing is not undone; OK saves.
TEST_F(SettingButtonsOddFile, NumbersOutsideTheirFieldsBlockNothing) {
    // A message about a bad number could come a little after the dialog, so it is given time to
    // appear.
    Sleep(300);
    EXPECT_EQ(FindDialog(process_->id(), L"VistrelSetting"), nullptr) << "a message at opening";
    // Each number is moved to the nearest end of its span: quality 150 becomes 100, scale 0
    // becomes 1, width 70000 becomes 9999 and the delay -20 becomes 0.
    const std::pair<int, const wchar_t*> shown[] = {{1024, L"100"}, {1096, L"1"}, {1099, L"9999"}, {1097, L"0"}};
    for (const auto& [id, text] : shown) EXPECT_EQ(TextOf(item(id)), text) << id;
    select_tab(1);
    // Row 0 is the one for a new entry, so row 1 is the file's first ratio. LB_SETCURSEL sends no
    // notification, so the selection change is reported to the dialog by the next message.
    ASSERT_EQ(SendMessageW(item(1141), LB_SETCURSEL, 1, 0), 1);
    ASSERT_TRUE(
        SendMessageTo(dialog_, WM_COMMAND, MAKEWPARAM(1141, LBN_SELCHANGE), reinterpret_cast<LPARAM>(item(1141))));
    // The ratio 70000 to -3 reaches the fields as 65535 and 0, the ends of their span.
    EXPECT_EQ(TextOf(item(1142)), L"65535");
    EXPECT_EQ(TextOf(item(1144)), L"0");
    select_tab(0);
    set_text(1120, L"odd_%n3");
    EXPECT_EQ(TextOf(item(1120)), L"odd_%n3") << "the typed template was undone";
    close_with(IDOK);

    // Saved are the values shown after the correction, not the odd ones from the file. The hotkey
    // is the exception: its Windows key has no place in the control but stays in the file.
    const IniEntry written[] = {
        {L"SaveDir", L"FileFormat", L"odd_%n3"},
        {L"ImgSetting", L"JpgQuality", L"100"},
        {L"ImgSetting", L"ImgScale", L"1"},
        {L"ImgSetting", L"ImgWidth", L"9999"},
        {L"RightMenu", L"WaitTime", L"0"},
        {L"HotKey_Change", L"idx", L"14"},  // the Windows key stays while the hotkey is not changed
    };
    for (const IniEntry& e : written)
        EXPECT_EQ(ReadSetting(run_.settings(), e.section.c_str(), e.key.c_str()), e.value) << Narrow(e.key);
}

// Restore defaults restores the whole mode hotkey: the Windows key, which the control cannot show, goes too.
TEST_F(SettingButtonsOddFile, RestoreDefaultsDropsTheWindowsKey) {
    // The number 14 is Windows (8), Shift (4) and Control (2). The control can show the last two
    // only, so before and after the click it looks the same; only the saved 6 tells that the
    // Windows key is gone.
    Click(1012);
    EXPECT_EQ(LOWORD(SendMessageW(item(1002), HKM_GETHOTKEY, 0, 0)), HotKey('E', HOTKEYF_CONTROL | HOTKEYF_SHIFT));
    close_with(IDOK);
    EXPECT_EQ(ReadSetting(run_.settings(), L"HotKey_Change", L"idx"), L"6");
}

// The Startup shortcut follows the box on Apply.
class SettingButtonsShortcut : public SettingButtons {
protected:
    void prepare() override {
        wchar_t startup[MAX_PATH] = {};
        ASSERT_TRUE(SHGetSpecialFolderPathW(nullptr, startup, CSIDL_STARTUP, TRUE));
        // Only the path is worked out and checked to be free. Creating the file is left to the
        // program, and TearDown() removes it should the test stop before the program deletes it.
        shortcut_ = fs::path(startup) / L"Vistrel.lnk";
        ASSERT_FALSE(fs::exists(shortcut_)) << "a shortcut was left behind";
    }
    void TearDown() override {
        std::error_code ignored;
        if (!shortcut_.empty()) fs::remove(shortcut_, ignored);
    }
    fs::path shortcut_;
};

// Reads where a link points through the shell's COM objects. If a step after the start of COM
// fails, the target stays empty, which does not equal the expected program path.
std::wstring ShortcutTarget(const fs::path& link) {
    std::wstring target;
    // CoInitialize also succeeds when COM is already running on the thread, and a successful call
    // has to be matched by CoUninitialize below, which must come after both interfaces are
    // released.
    if (FAILED(CoInitialize(nullptr))) return L"<no COM>";
    {
        IShellLinkW* shell_link = nullptr;
        if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                       reinterpret_cast<void**>(&shell_link)))) {
            IPersistFile* file = nullptr;
            if (SUCCEEDED(shell_link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
                wchar_t path[MAX_PATH] = {};
                // Load() has to come first, as a fresh link object points nowhere. SLGP_RAWPATH
                // asks for the path as it is stored.
                if (SUCCEEDED(file->Load(link.c_str(), STGM_READ)) &&
                    SUCCEEDED(shell_link->GetPath(path, MAX_PATH, nullptr, SLGP_RAWPATH)))
                    target = path;
                file->Release();
            }
            shell_link->Release();
        }
    }
    CoUninitialize();
    return target;
}

TEST_F(SettingButtonsShortcut, CreatedOnApplyAndDeletedOnUncheck) {
    Click(1052);
    Click(1010);
    ASSERT_TRUE(fs::exists(shortcut_));
    // The link must lead to the capture program, not to the settings program that creates it.
    EXPECT_EQ(fs::path(ShortcutTarget(shortcut_)), fs::path(run_.exe()));
    Click(1052);
    // The shortcut is made with Apply and removed with OK, so both buttons are shown to act on the
    // box.
    close_with(IDOK);
    EXPECT_FALSE(fs::exists(shortcut_));
}

// The dialog on an English system: every page, its lists and its messages in English.
class EnglishSettingButtons : public SettingButtons {
protected:
    void SetUp() override {
        // Skipping comes before the base's SetUp(), so on a Japanese system no program is started
        // and the test body does not run.
        if (!EnglishSystem()) GTEST_SKIP() << "the English texts show on an English system";
        SettingButtons::SetUp();
    }

    // The caption of tab `index`, read through a buffer in the program's memory (the tab control does not carry
    // its text across processes).
    std::wstring tab_caption(int index) {
        // The three rights are what reserving, writing and reading memory in the program need.
        const vistrel::win32::KernelHandle target(
            OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, process_->id()));
        if (!target) return L"<no process>";
        // The request and the room for the text in one block, laid out alike on both sides. It is
        // copied byte for byte with a pointer inside, so test and program must have the same
        // pointer size.
        struct Remote {
            TCITEMW item;
            wchar_t text[64];
        };
        auto* remote = static_cast<Remote*>(
            VirtualAllocEx(target.get(), nullptr, sizeof(Remote), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
        if (remote == nullptr) return L"<no memory>";
        Remote local{};
        local.item.mask = TCIF_TEXT;
        // An address inside the program, not in this process. It is only worked out here and never
        // followed; the tab control writes the caption there.
        local.item.pszText = remote->text;
        local.item.cchTextMax = 64;
        std::wstring caption = L"<unread>";
        // Three steps that depend on their order: copy the request over, let the tab control fill
        // in the text, copy the block back. If one fails, the caption stays "<unread>".
        if (WriteProcessMemory(target.get(), remote, &local, sizeof local, nullptr) &&
            SendMessageW(item(1025), TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(remote)) &&
            ReadProcessMemory(target.get(), remote, &local, sizeof local, nullptr))
            caption = std::wstring(local.text, wcsnlen(local.text, 63));
        // The block belongs to the other process and would stay there until it ends. MEM_RELEASE
        // requires a size of 0.
        VirtualFreeEx(target.get(), remote, 0, MEM_RELEASE);
        return caption;
    }
};

// Plain ASCII plus the two arrows that serve as captions. Any Japanese character, a full-width
// blank included, makes it false, which is how an untranslated text is found.
bool PlainEnglish(const std::wstring& text) {
    return std::all_of(text.begin(), text.end(), [](wchar_t c) { return c < 0x80 || c == L'▲' || c == L'▼'; });
}

TEST_F(EnglishSettingButtons, EveryPageSpeaksEnglish) {
    std::vector<std::wstring> tabs;
    for (int page = 0; page < 9; ++page) tabs.push_back(tab_caption(page));
    EXPECT_EQ(tabs, (std::vector<std::wstring>{L"Save", L"Size", L"Keys", L"BMP", L"JPEG", L"GIF", L"PNG", L"Behavior",
                                               L"Display"}));
    for (int page = 0; page < 9; ++page) {
        select_tab(page);
        // Looks at whatever the page shows, without a table of texts, so a control added later is
        // covered once its id is in kPages.
        for (const int id : visible_controls()) {
            const std::wstring text = TextOf(item(id));
            EXPECT_TRUE(PlainEnglish(text)) << "page " << page << ", control " << id << ": " << Narrow(text);
        }
    }
    const std::pair<int, const wchar_t*> texts[] = {
        {1026, L"Save to:"},   {1125, L"Commands"}, {IDOK, L"OK"},
        {IDCANCEL, L"Cancel"}, {1010, L"Apply"},    {1122, L"(e.g.) 0001.bmp"},
    };
    for (const auto& [id, text] : texts) EXPECT_EQ(TextOf(item(id)), text) << id;

    for (const int id : {1073, 1077, 1078}) {
        EXPECT_EQ(ComboItems(item(id)), (std::vector<std::wstring>{L"32-bit", L"24-bit", L"16-bit", L"8-bit"})) << id;
    }
    for (const int list : {1141, 1127, 1113}) {
        wchar_t row[64] = {};
        SendMessageW(item(list), LB_GETTEXT, 0, reinterpret_cast<LPARAM>(row));
        EXPECT_STREQ(row, L"=== New entry ===") << list;
    }

    // Date names as Windows' English calendar gives them.
    set_text(1120, L"%B %p");
    const std::wstring example = TextOf(item(1122));
    const std::wstring months[] = {L"January", L"February", L"March",     L"April",   L"May",      L"June",
                                   L"July",    L"August",   L"September", L"October", L"November", L"December"};
    // The test does not know the month or the half of the day, so it accepts any of the 24
    // combinations. The extension follows the template directly.
    EXPECT_TRUE(std::any_of(std::begin(months), std::end(months), [&](const std::wstring& m) {
        return example == L"(e.g.) " + m + L" AM.bmp" || example == L"(e.g.) " + m + L" PM.bmp";
    })) << Narrow(example);

    ASSERT_TRUE(PostMessageW(dialog_, WM_COMMAND, MAKEWPARAM(1125, STN_CLICKED), reinterpret_cast<LPARAM>(item(1125))));
    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (box = FindDialog(process_->id(), L"Commands")) != nullptr; }));
    const std::wstring list = TextOf(GetDlgItem(box, 0xFFFF));
    EXPECT_EQ(list.substr(0, 10), L"Commands:\n");
    EXPECT_TRUE(PlainEnglish(list)) << Narrow(list);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
}

TEST_F(EnglishSettingButtons, MessagesInEnglish) {
    set_text(1007, L"");
    ASSERT_TRUE(PostMessageW(item(1010), BM_CLICK, 0, 0));
    EXPECT_EQ(answer_message_box(), L"The image folder is not set.\n\nThe settings were not saved.");
    // Filled again, because the empty folder would stop the next Apply before it came to the
    // number.
    set_text(1007, L"C:\\shots");

    select_tab(1);
    set_text(1142, L"70000");
    ASSERT_TRUE(PostMessageW(item(1010), BM_CLICK, 0, 0));
    EXPECT_EQ(answer_message_box(), L"Enter a whole number from 0 to 65535.");

    // Replaces the 70000, which would be refused again, so that the comment is the only thing
    // wrong when the button is pressed.
    set_text(1142, L"3");
    set_text(1144, L"2");
    set_text(1147, L"a:b");
    // Posted for the same reason as Apply above: the refusal opens a message box. The comma is
    // among the refused characters, and it is also what separates the entries of the lists in the
    // file.
    ASSERT_TRUE(PostMessageW(item(1145), BM_CLICK, 0, 0));
    EXPECT_EQ(answer_message_box(),
              L"A comment cannot contain these characters:\n\n"
              L"\u3000\\\u3000/\u3000:\u3000*\u3000?\u3000\"\u3000<\u3000>\u3000|\u3000,\u3000\n\n"
              L"The settings were not saved.");
}

}  // namespace

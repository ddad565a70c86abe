// The context menu of selection mode as a user meets it (right click, items clicked on the screen) and the
// commands that hand over to other programs: the settings program and the image folder.
#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/image_file.h"
#include "support/frame.h"
#include "support/input.h"
#include "support/program_test.h"
#include "support/menus.h"
#include "support/run_folder.h"
#include "support/saved_files.h"
#include "support/settings_file.h"
#include "support/trace_log.h"
#include "support/vistrel_app.h"
#include "win32/scoped.h"

namespace {

using namespace e2e;

// Places of the run-time submenus in the context menu.
constexpr int kRatioMenu = 6;
constexpr int kSizeMenu = 7;
constexpr int kScaleMenu = 9;
constexpr int kWindowMenu = 11;

constexpr UINT kSizeNone = 9000;
constexpr UINT kSizeSave = 9002;
constexpr UINT kSizeFirstEntry = 9010;
constexpr UINT kRatioSave = 10002;
constexpr UINT kScaleOfSettings = 8000;
constexpr UINT kScaleFirstEntry = 8010;
constexpr UINT kWindowFirst = 7000;
constexpr UINT kEndSelection = 40002;
constexpr WORD kOpenImageFolderFromTray = 40034;
constexpr WORD kOpenImageFolderFromMenu = 40069;
constexpr WORD kOpenSettings = 40037;

// Where the context menu is opened: room for the menu and its submenus to the right and below.
constexpr POINT kMenuPoint{60, 330};

constexpr wchar_t kQuestionCaption[] = L"確認メッセージ";
constexpr wchar_t kDialogClass[] = L"#32770";

std::string Narrow(const std::wstring& text) {
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

// What a test expects of one menu item: its command (0 for a separator), text and check mark.
struct Expected {
    UINT id;
    std::wstring text;
    bool checked = false;
};

std::string DescribeItem(UINT id, const std::wstring& text, bool checked) {
    if (id == 0) return "separator";
    return std::to_string(id) + " \"" + Narrow(text) + "\"" + (checked ? " checked" : "");
}

::testing::AssertionResult ItemsAre(const MenuItems& items, const std::vector<Expected>& expected) {
    for (std::size_t i = 0; i < std::max(items.size(), expected.size()); ++i) {
        const MenuItem* item = i < items.size() ? &items[i] : nullptr;
        const Expected* want = i < expected.size() ? &expected[i] : nullptr;
        const bool same = item != nullptr && want != nullptr &&
                          (want->id == 0 ? item->separator
                                         : !item->separator && item->id == want->id && item->text == want->text &&
                                               item->checked == want->checked);
        if (!same) {
            return ::testing::AssertionFailure()
                   << "item " << i << " is "
                   << (item ? DescribeItem(item->separator ? 0 : item->id, item->text, item->checked) : "missing")
                   << ", expected " << (want ? DescribeItem(want->id, want->text, want->checked) : "none");
        }
    }
    return ::testing::AssertionSuccess();
}

// A visible top-level window of this test, on its own thread with its own message loop, as another program's
// window would be.
class TestWindow {
public:
    TestWindow(std::wstring title, RECT rect) : title_(std::move(title)) {
        thread_ = std::thread([this, rect] { Run(rect); });
        const bool answered = WaitUntil([&] { return created_.load() != nullptr || failed_.load(); });
        if (!answered || failed_.load()) {
            // A thread that made no window has ended; one that still makes it is left alone.
            answered ? thread_.join() : thread_.detach();
            throw std::runtime_error("the test window could not be made");
        }
    }
    ~TestWindow() {
        PostMessageW(created_.load(), WM_CLOSE, 0, 0);
        thread_.join();
    }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    [[nodiscard]] HWND window() const { return created_.load(); }
    [[nodiscard]] const std::wstring& title() const { return title_; }
    [[nodiscard]] RECT rect() const { return WindowRect(window()).value_or(RECT{}); }

    // The window's thread stops answering for `ms`, as a hung program's does.
    [[nodiscard]] bool Hang(DWORD ms) const { return PostMessageW(window(), kHangMessage, ms, 0) != FALSE; }

private:
    static constexpr UINT kHangMessage = WM_APP + 7;

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
        if (message == kHangMessage) {
            Sleep(static_cast<DWORD>(wparam));
            return 0;
        }
        if (message == WM_DESTROY) {
            PostQuitMessage(0);
            return 0;
        }
        return DefWindowProcW(window, message, wparam, lparam);
    }

    void Run(RECT rect) {
        static const ATOM kClass = [] {
            WNDCLASSEXW c{};
            c.cbSize = sizeof c;
            c.lpfnWndProc = Procedure;
            c.hInstance = GetModuleHandleW(nullptr);
            c.hCursor = LoadCursorW(nullptr, IDC_ARROW);
            c.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
            c.lpszClassName = L"VistrelMenusTestWindow";
            return RegisterClassExW(&c);
        }();
        HWND window = CreateWindowExW(0, reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(kClass)), title_.c_str(),
                                      WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect.left, rect.top, rect.right - rect.left,
                                      rect.bottom - rect.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        if (window == nullptr) {
            failed_ = true;
            return;
        }
        created_ = window;
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }

    std::wstring title_;
    std::atomic<HWND> created_{nullptr};
    std::atomic<bool> failed_{false};
    std::thread thread_;
};

class Menus : public ProgramTest {
protected:
    // The image folder lies in the run folder. The file starts with a byte-order mark, so that the program's own
    // writes keep the Japanese captions.
    void WriteSettings(std::vector<IniEntry> entries = {}) {
        entries.insert(entries.begin(), {L"SaveDir", L"path", images_.wstring() + L"\\"});
        WriteSettingsFile(run_.settings(), entries);
    }

    void Start() {
        ASSERT_NO_FATAL_FAILURE(ProgramTest::Start());
        reader_.emplace(overlay_);
    }

    void StartInSelectionMode() {
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_TRUE(HotkeyTurnsSelectionModeOn({VK_CONTROL, VK_SHIFT, 'E'}));
    }

    [[nodiscard]] bool SelectionModeOff() {
        return WaitUntil([&] { return !IsWindowVisible(overlay_) && !FrameShows(app_->id()); });
    }

    void Select(RECT r) {
        ASSERT_TRUE(Drag({r.left, r.top}, {r.right, r.bottom}));
        ASSERT_TRUE(FrameBecomes(r));
    }

    // Right click in the overlay: the context menu opens at the pointer. On failure, menu_problem_ says what was
    // seen instead.
    [[nodiscard]] std::optional<ShownMenu> OpenContextMenu() {
        menu_problem_ = "the right click failed";
        if (!Click(kMenuPoint, Button::right)) return std::nullopt;
        auto shown = WaitForMenu(*reader_, app_->id(),
                                 [](const MenuItems& items) { return FindItem(items, kEndSelection) != nullptr; });
        if (!shown) menu_problem_ = "no context menu: " + DescribeShownMenus();
        return shown;
    }

    [[nodiscard]] std::string DescribeShownMenus() const {
        std::string text = DescribeForeground();
        const auto popups = PopupMenus(app_->id());
        text += ", " + std::to_string(popups.size()) + " popup menus";
        for (HWND popup : popups) {
            const auto items = reader_->read(popup);
            text += items ? ", one of " + std::to_string(items->size()) + " items" : ", one unreadable";
        }
        return text;
    }

    // Clicks the popup item at `position` of the open context menu and waits for its submenu to show.
    [[nodiscard]] std::optional<ShownMenu> OpenSubmenu(const ShownMenu& context, int position) {
        const MenuItem& popup = context.items.at(static_cast<std::size_t>(position));
        if (!popup.opens_submenu || !Click(Centre(popup.rect))) return std::nullopt;
        return WaitForMenu(*reader_, app_->id(), [&](const MenuItems& items) {
            return items.size() == popup.submenu.size() &&
                   std::equal(items.begin(), items.end(), popup.submenu.begin(),
                              [](const MenuItem& a, const MenuItem& b) { return a.id == b.id && a.text == b.text; });
        });
    }

    // Clicks the item `id` of a shown menu and waits until the menus have closed.
    ::testing::AssertionResult Choose(const ShownMenu& menu, UINT id) {
        const MenuItem* item = FindItem(menu.items, id);
        if (item == nullptr) return ::testing::AssertionFailure() << "no item " << id << " in the menu";
        if (!Click(Centre(item->rect))) return ::testing::AssertionFailure() << "the click failed";
        if (!WaitUntil([&] { return PopupMenus(app_->id()).empty(); }))
            return ::testing::AssertionFailure() << "the menu stays open after choosing " << id;
        return ::testing::AssertionSuccess();
    }

    // Opens the context menu, the submenu at `position`, and chooses `id` in it.
    ::testing::AssertionResult ChooseFromSubmenu(int position, UINT id) {
        const auto context = OpenContextMenu();
        if (!context) return ::testing::AssertionFailure() << menu_problem_;
        const auto submenu = OpenSubmenu(*context, position);
        if (!submenu) return ::testing::AssertionFailure() << "the submenu at " << position << " did not open";
        return Choose(*submenu, id);
    }

    // The items of the context menu with their submenus; the menu is closed again with Escape.
    [[nodiscard]] std::optional<MenuItems> ContextMenuItems() {
        auto context = OpenContextMenu();
        if (!context) return std::nullopt;
        if (!PressKeys({VK_ESCAPE}) || !WaitUntil([&] { return PopupMenus(app_->id()).empty(); })) {
            menu_problem_ = "Escape did not close the context menu";
            return std::nullopt;
        }
        return std::move(context->items);
    }

    fs::path images_ = run_.file(L"images");
    std::optional<MenuReader> reader_;
    std::string menu_problem_;
};

// ---- What the run-time submenus show ----

TEST_F(Menus, RightClickShowsTheRunTimeSubmenusBuiltFromTheDefaults) {
    WriteSettings();
    ASSERT_NO_FATAL_FAILURE(StartInSelectionMode());
    const auto items = ContextMenuItems();
    ASSERT_TRUE(items) << menu_problem_;
    ASSERT_EQ(items->size(), 16u);

    const std::pair<int, const wchar_t*> popups[] = {{kRatioMenu, L"選択範囲縦横比率固定"},
                                                     {kSizeMenu, L"選択範囲サイズ固定"},
                                                     {kScaleMenu, L"画像保存サイズ(%)指定"},
                                                     {kWindowMenu, L"ウィンドウを指定"}};
    for (const auto& [position, text] : popups) {
        const MenuItem& item = items->at(static_cast<std::size_t>(position));
        EXPECT_TRUE(item.opens_submenu) << "position " << position;
        EXPECT_EQ(item.text, text) << "position " << position;
    }

    EXPECT_TRUE(ItemsAre(items->at(kSizeMenu).submenu, {{9000, L"なし", true},
                                                        {0, L""},
                                                        {9001, L"現在のサイズで固定"},
                                                        {9002, L"現在のサイズを保存"},
                                                        {0, L""},
                                                        {9010, L"640  x 480 "},
                                                        {9011, L"480  x 320 "},
                                                        {9012, L"320  x 240 "}}));
    EXPECT_TRUE(ItemsAre(items->at(kRatioMenu).submenu, {{10000, L"なし", true},
                                                         {0, L""},
                                                         {10001, L"現在の比率で固定"},
                                                         {10002, L"現在の比率を保存"},
                                                         {0, L""},
                                                         {10010, L"1    x 1    : 正方形"},
                                                         {10011, L"3    x 4    : カメラ比率(縦)"},
                                                         {10012, L"4    x 3    : カメラ比率(横)"},
                                                         {10013, L"89   x 127  : 写真比率(縦)"},
                                                         {10014, L"127  x 89   : 写真比率(横)"},
                                                         {10015, L"100  x 148  : ハガキ比率(縦)"},
                                                         {10016, L"148  x 100  : ハガキ比率(横)"}}));
    EXPECT_TRUE(ItemsAre(items->at(kScaleMenu).submenu, {{8000, L"設定サイズ", true},
                                                         {0, L""},
                                                         {8010, L"20 %"},
                                                         {8011, L"40 %"},
                                                         {8012, L"60 %"},
                                                         {8013, L"80 %"},
                                                         {8014, L"100%"},
                                                         {8015, L"120%"},
                                                         {8016, L"140%"},
                                                         {8017, L"160%"},
                                                         {8018, L"180%"},
                                                         {8019, L"200%"}}));
    // The separators of the run-time menus are greyed.
    EXPECT_TRUE(items->at(kSizeMenu).submenu.at(1).grayed);
    EXPECT_EQ(app_->close(overlay_), 0u);
}

TEST_F(Menus, ListEntriesComeFromTheSettingsAndTheChosenOneIsChecked) {
    WriteSettings({{L"ImgSetting", L"SaveFixSizeDatasH", L"x,1024"},
                   {L"ImgSetting", L"SaveFixSizeDatasV", L"480,768"},
                   {L"ImgSetting", L"SaveFixSizeDatasC", L",大"},
                   {L"ImgSetting", L"SaveScaleDatas", L"50,7"},
                   {L"ImgSetting", L"SaveScaleDatasC", L"abc,"}});
    ASSERT_NO_FATAL_FAILURE(StartInSelectionMode());
    auto items = ContextMenuItems();
    ASSERT_TRUE(items) << menu_problem_;
    const MenuItems size = items->at(kSizeMenu).submenu;
    ASSERT_EQ(size.size(), 7u);
    EXPECT_TRUE(ItemsAre({size[5], size[6]}, {{9010, L"x    x 480 "}, {9011, L"1024 x 768  : 大"}}));
    const MenuItems scale = items->at(kScaleMenu).submenu;
    ASSERT_EQ(scale.size(), 4u);
    EXPECT_TRUE(ItemsAre({scale[2], scale[3]}, {{8010, L"50 % : abc"}, {8011, L"7  %"}}));

    // 1024 x 768 resizes the selection at once.
    ASSERT_NO_FATAL_FAILURE(Select({100, 100, 300, 250}));
    ASSERT_TRUE(ChooseFromSubmenu(kSizeMenu, kSizeFirstEntry + 1));
    ASSERT_TRUE(FrameBecomes({100, 100, 1124, 868}));

    // A width that is no number fixes a width of 0, which lifts the fixed size: a drag is free again.
    ASSERT_TRUE(ChooseFromSubmenu(kSizeMenu, kSizeFirstEntry));
    ASSERT_TRUE(ChooseFromSubmenu(kScaleMenu, kScaleFirstEntry + 1));
    ASSERT_NO_FATAL_FAILURE(Select({1200, 880, 1300, 950}));

    items = ContextMenuItems();
    ASSERT_TRUE(items) << menu_problem_;
    const auto checked = [](const MenuItems& menu) {
        std::vector<UINT> ids;
        for (const MenuItem& item : menu) {
            if (item.checked) ids.push_back(item.id);
        }
        return ids;
    };
    EXPECT_EQ(checked(items->at(kSizeMenu).submenu), std::vector<UINT>{kSizeFirstEntry});
    EXPECT_EQ(checked(items->at(kScaleMenu).submenu), std::vector<UINT>{kScaleFirstEntry + 1});
    EXPECT_EQ(checked(items->at(kRatioMenu).submenu), std::vector<UINT>{10000});
    EXPECT_EQ(app_->close(overlay_), 0u);
}

// ---- Fixed size ----

TEST_F(Menus, FixedSizeFromTheListResizesAtOnceAndNoneFreesTheDrag) {
    WriteSettings();
    ASSERT_NO_FATAL_FAILURE(StartInSelectionMode());
    ASSERT_NO_FATAL_FAILURE(Select({100, 120, 300, 250}));

    ASSERT_TRUE(ChooseFromSubmenu(kSizeMenu, kSizeFirstEntry + 2));  // 320 x 240
    ASSERT_TRUE(FrameBecomes({100, 120, 420, 360}));
    // A press away from the frame starts a new frame of the fixed size there, however far the drag goes.
    ASSERT_TRUE(Drag({700, 500}, {760, 530}));
    ASSERT_TRUE(FrameBecomes({700, 500, 1020, 740}));

    ASSERT_TRUE(ChooseFromSubmenu(kSizeMenu, kSizeNone));
    // Choosing "なし" leaves the frame as it is until the next drag.
    ASSERT_TRUE(FrameBecomes({700, 500, 1020, 740}));
    ASSERT_NO_FATAL_FAILURE(Select({200, 150, 260, 180}));
    EXPECT_EQ(app_->close(overlay_), 0u);
}

// ---- Save scale ----

TEST_F(Menus, ScaleFromTheMenuOverridesTheSavingSizeOfTheSettings) {
    WriteSettings({{L"ImgSetting", L"ImgSaveSizeMode", L"1"},
                   {L"ImgSetting", L"ImgWidth", L"320"},
                   {L"ImgSetting", L"ImgHeight", L"240"},
                   {L"ImgSetting", L"SaveScaleDatas", L"20,50"},
                   {L"ImgSetting", L"SaveScaleDatasC", L","}});
    ASSERT_NO_FATAL_FAILURE(StartInSelectionMode());
    ASSERT_NO_FATAL_FAILURE(Select({300, 200, 500, 350}));
    const RECT screen = VirtualScreen();
    const int width = screen.right - screen.left, height = screen.bottom - screen.top;

    struct Step {
        UINT choose;  // 0: nothing chosen yet
        int width, height;
    };
    const Step steps[] = {
        {0, 320, 240},
        {kScaleFirstEntry + 1, width / 2, height / 2},
        {kScaleOfSettings, 320, 240},
    };
    std::size_t saved = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("after choosing " + std::to_string(step.choose));
        // The menu posts its command before it closes, and posted messages are handled before the keys below.
        if (step.choose != 0) {
            ASSERT_TRUE(ChooseFromSubmenu(kScaleMenu, step.choose));
        }
        ASSERT_TRUE(SelectionModeOn());
        // The whole screen as BMP.
        ASSERT_TRUE(PressKeys({VK_CONTROL, VK_SHIFT, 'B'}));
        ++saved;
        ASSERT_TRUE(WaitUntil([&] { return FilesBelow(images_).size() == saved; })) << "nothing saved";
        // Answered once the save has returned, with the file complete under its name (until then it is written
        // under a temporary one).
        ASSERT_TRUE(SendMessageTo(overlay_, WM_NULL, 0, 0));
        const std::set<std::wstring> files = FilesBelow(images_);
        ASSERT_EQ(files.size(), saved);
        const std::optional<DecodedImage> image = DecodeImage(images_ / *files.rbegin());
        ASSERT_TRUE(image) << Narrow(*files.rbegin()) << " cannot be read";
        EXPECT_EQ(image->format, ImageFormat::bmp);
        EXPECT_EQ(image->pixels.width, step.width);
        EXPECT_EQ(image->pixels.height, step.height);
    }
    EXPECT_EQ(app_->close(overlay_), 0u);
}

// ---- Window menu and window-cycling keys ----

TEST_F(Menus, WindowMenuAndTabSnapTheSelectionToListedWindows) {
    const std::wstring suffix = std::to_wstring(GetCurrentProcessId());
    const TestWindow first(L"Vistrel menus test one " + suffix, {150, 120, 550, 420});
    const TestWindow second(L"Vistrel menus test two " + suffix, {700, 200, 1000, 380});
    WriteSettings();
    ASSERT_NO_FATAL_FAILURE(StartInSelectionMode());

    auto context = OpenContextMenu();
    ASSERT_TRUE(context) << menu_problem_;
    const MenuItems& listed = context->items.at(kWindowMenu).submenu;
    UINT first_id = 0;
    bool second_listed = false;
    for (const MenuItem& item : listed) {
        EXPECT_NE(item.text, L"Vistrel.exe") << "a window of the capture program is listed";
        EXPECT_NE(item.text, L"Program Manager");
        if (item.text == first.title()) first_id = item.id;
        if (item.text == second.title()) second_listed = true;
    }
    ASSERT_NE(first_id, 0u) << "the first test window is not listed";
    ASSERT_TRUE(second_listed) << "the second test window is not listed";
    EXPECT_EQ(listed.front().id, kWindowFirst);
    const auto submenu = OpenSubmenu(*context, kWindowMenu);
    ASSERT_TRUE(submenu) << "the window menu did not open";
    ASSERT_TRUE(Choose(*submenu, first_id));
    ASSERT_TRUE(FrameBecomes(first.rect()));
    ASSERT_TRUE(SelectionModeOn()) << "the chosen window took the keys from the overlay";

    // Tab steps forward and Shift+Tab back through the windows in the order of the menu, wrapping around at both
    // ends, until the first test window comes again.
    const auto first_at =
        std::find_if(listed.begin(), listed.end(), [&](const MenuItem& i) { return i.id == first_id; });
    const int count = static_cast<int>(listed.size()), start = static_cast<int>(first_at - listed.begin());
    for (const int step : {1, -1}) {
        SCOPED_TRACE(step > 0 ? "Tab" : "Shift+Tab");
        for (int k = 1; k <= count; ++k) {
            const MenuItem& expected = listed[static_cast<std::size_t>(((start + step * k) % count + count) % count)];
            SCOPED_TRACE(Narrow(expected.text));
            ASSERT_TRUE(SelectionModeOn());
            ASSERT_TRUE(step > 0 ? PressKeys({VK_TAB}) : PressKeys({VK_SHIFT, VK_TAB}));
            const auto window = WindowRect(FindWindowW(nullptr, expected.text.c_str()));
            ASSERT_TRUE(window) << "the listed window is gone";
            ASSERT_TRUE(FrameBecomes(*window));
        }
    }
    EXPECT_EQ(app_->close(overlay_), 0u);
}

TEST_F(Menus, WindowOfAHungProgramIsFramedWithoutWaitingForIt) {
    const TestWindow hung(L"Vistrel menus test hung " + std::to_wstring(GetCurrentProcessId()), {200, 150, 600, 450});
    WriteSettings();
    ASSERT_NO_FATAL_FAILURE(StartInSelectionMode());
    auto context = OpenContextMenu();
    ASSERT_TRUE(context) << menu_problem_;
    UINT id = 0;
    for (const MenuItem& item : context->items.at(kWindowMenu).submenu)
        if (item.text == hung.title()) id = item.id;
    ASSERT_NE(id, 0u) << "the test window is not listed";
    const auto submenu = OpenSubmenu(*context, kWindowMenu);
    ASSERT_TRUE(submenu) << "the window menu did not open";

    const RECT expected = hung.rect();
    ASSERT_TRUE(hung.Hang(8000));
    ASSERT_TRUE(Choose(*submenu, id));
    ASSERT_TRUE(FrameBecomes(expected, 4s));
    EXPECT_TRUE(SendMessageTo(overlay_, WM_NULL, 0, 0, 2s)) << "the program waits for the hung window";
    EXPECT_EQ(app_->close(overlay_), 0u);
}

// ---- Storing the current size or ratio ----

struct SaveCase {
    const char* name;
    RECT selection;
    int menu;
    UINT command;
    const wchar_t* question;  // how the question starts
    int answer;               // IDOK or IDCANCEL
    const wchar_t* widths_key;
    const wchar_t* widths;  // the list afterwards; null: not written
    const wchar_t* heights_key;
    const wchar_t* heights;
    const wchar_t* new_item;  // the last item of the submenu afterwards

    friend void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.name; }
};

class SavingFromTheMenu : public Menus, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SavingFromTheMenu, AsksAndStoresOnlyOnOk) {
    const SaveCase& c = GetParam();
    WriteSettings();
    ASSERT_NO_FATAL_FAILURE(StartInSelectionMode());
    ASSERT_NO_FATAL_FAILURE(Select(c.selection));
    ASSERT_TRUE(ChooseFromSubmenu(c.menu, c.command));

    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        box = FindWindowW(kDialogClass, kQuestionCaption);
        return box != nullptr && IsWindowVisible(box);
    })) << "no question";
    DWORD owner = 0;
    GetWindowThreadProcessId(box, &owner);
    EXPECT_EQ(owner, app_->id());
    // Selection mode is off while the question is open, so the overlay does not hide it.
    EXPECT_FALSE(IsWindowVisible(overlay_));
    EXPECT_EQ(GetWindowLongW(box, GWL_EXSTYLE) & WS_EX_TOPMOST, WS_EX_TOPMOST);
    wchar_t text[512] = {};
    GetWindowTextW(GetDlgItem(box, 0xFFFF), text, 512);
    EXPECT_TRUE(std::wstring_view(text).starts_with(c.question)) << Narrow(text);

    ASSERT_TRUE(SendMessageTo(GetDlgItem(box, c.answer), BM_CLICK, 0, 0));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); })) << "the question stays open";
    // Selection mode comes back with the selection as it was.
    ASSERT_TRUE(SelectionModeOn());
    ASSERT_TRUE(FrameBecomes(c.selection));

    const auto stored = [&](const wchar_t* key) { return ReadSetting(run_.settings(), L"ImgSetting", key, L"(none)"); };
    EXPECT_EQ(stored(c.widths_key), c.widths ? c.widths : L"(none)");
    EXPECT_EQ(stored(c.heights_key), c.heights ? c.heights : L"(none)");
    if (c.widths != nullptr) {
        // The group of the new entry is written, its Japanese captions unharmed; the other group is not.
        if (c.menu == kRatioMenu) {
            EXPECT_EQ(stored(L"SelectRatioDatasC").substr(0, 3), L"正方形");
        }
        EXPECT_EQ(stored(c.menu == kRatioMenu ? L"SaveFixSizeDatasH" : L"SelectRatioDatasH"), L"(none)");
        // The next menu shows the new entry last, without a caption.
        const auto items = ContextMenuItems();
        ASSERT_TRUE(items) << menu_problem_;
        EXPECT_EQ(items->at(static_cast<std::size_t>(c.menu)).submenu.back().text, c.new_item);
    }
    EXPECT_EQ(app_->close(overlay_), 0u);
}

INSTANTIATE_TEST_SUITE_P(Questions, SavingFromTheMenu,
                         ::testing::Values(SaveCase{"SizeOk",
                                                    {300, 200, 500, 300},
                                                    kSizeMenu,
                                                    kSizeSave,
                                                    L"200 x 100\u3000のサイズを保存します。",
                                                    IDOK,
                                                    L"SaveFixSizeDatasH",
                                                    L"640,480,320,200",
                                                    L"SaveFixSizeDatasV",
                                                    L"480,320,240,100",
                                                    L"200  x 100 "},
                                           SaveCase{"SizeCancel",
                                                    {300, 200, 500, 300},
                                                    kSizeMenu,
                                                    kSizeSave,
                                                    L"200 x 100\u3000のサイズを保存します。",
                                                    IDCANCEL,
                                                    L"SaveFixSizeDatasH",
                                                    nullptr,
                                                    L"SaveFixSizeDatasV",
                                                    nullptr,
                                                    nullptr},
                                           SaveCase{"RatioOk",
                                                    {200, 150, 840, 630},
                                                    kRatioMenu,
                                                    kRatioSave,
                                                    L"4 x 3\u3000の縦横比率を保存します。",
                                                    IDOK,
                                                    L"SelectRatioDatasH",
                                                    L"1,3,4,89,127,100,148,4",
                                                    L"SelectRatioDatasV",
                                                    L"1,4,3,127,89,148,100,3",
                                                    L"4    x 3   "}),
                         [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

// ---- The display language ----

// Japanese on a Japanese system, English on any other: the test is registered for both.
TEST_F(Menus, MenusAndTheQuestionSpeakTheDisplayLanguage) {
    const bool english = PRIMARYLANGID(GetUserDefaultUILanguage()) != LANG_JAPANESE;
    const auto pick = [&](const wchar_t* japanese, const wchar_t* in_english) {
        return std::wstring(english ? in_english : japanese);
    };
    WriteSettings();
    ASSERT_NO_FATAL_FAILURE(StartInSelectionMode());
    const auto items = ContextMenuItems();
    ASSERT_TRUE(items) << menu_problem_;
    ASSERT_EQ(items->size(), 16u);
    const std::pair<int, std::wstring> shown[] = {
        {0, pick(L"設定形式で保存(選択範囲)", L"Save selection")},
        {4, pick(L"形式を指定して保存(全体)", L"Save whole screen as")},
        {kRatioMenu, pick(L"選択範囲縦横比率固定", L"Fixed aspect ratio")},
        {kSizeMenu, pick(L"選択範囲サイズ固定", L"Fixed size")},
        {kScaleMenu, pick(L"画像保存サイズ(%)指定", L"Image save size (%)")},
        {kWindowMenu, pick(L"ウィンドウを指定", L"Select window")},
        {15, pick(L"選択モード終了", L"Exit selection mode")},
    };
    for (const auto& [position, text] : shown)
        EXPECT_EQ(items->at(static_cast<std::size_t>(position)).text, text) << "position " << position;
    EXPECT_TRUE(ItemsAre(items->at(kSizeMenu).submenu, {{9000, pick(L"なし", L"None"), true},
                                                        {0, L""},
                                                        {9001, pick(L"現在のサイズで固定", L"Fix current size")},
                                                        {9002, pick(L"現在のサイズを保存", L"Save current size")},
                                                        {0, L""},
                                                        {9010, L"640  x 480 "},
                                                        {9011, L"480  x 320 "},
                                                        {9012, L"320  x 240 "}}));
    // The ratios' default comments are in the same language.
    const MenuItems& ratios = items->at(kRatioMenu).submenu;
    ASSERT_EQ(ratios.size(), 12u);
    EXPECT_EQ(ratios.at(2).text, pick(L"現在の比率で固定", L"Fix current ratio"));
    EXPECT_EQ(ratios.at(3).text, pick(L"現在の比率を保存", L"Save current ratio"));
    EXPECT_EQ(ratios.at(5).text, L"1    x 1    : " + pick(L"正方形", L"Square"));
    EXPECT_EQ(ratios.at(11).text, L"148  x 100  : " + pick(L"ハガキ比率(横)", L"Postcard (landscape)"));
    EXPECT_EQ(items->at(kScaleMenu).submenu.at(0).text, pick(L"設定サイズ", L"Size from settings"));

    ASSERT_TRUE(SelectionModeOn());
    ASSERT_NO_FATAL_FAILURE(Select({300, 200, 500, 300}));
    ASSERT_TRUE(ChooseFromSubmenu(kSizeMenu, kSizeSave));
    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        box = FindWindowW(kDialogClass, pick(L"確認メッセージ", L"Confirm").c_str());
        return box != nullptr && IsWindowVisible(box);
    })) << "no question";
    wchar_t text[512] = {};
    GetWindowTextW(GetDlgItem(box, 0xFFFF), text, 512);
    EXPECT_TRUE(std::wstring_view(text).starts_with(
        pick(L"200 x 100\u3000のサイズを保存します。", L"Save the size 200 x 100?")))
        << Narrow(text);
    ASSERT_TRUE(SendMessageTo(GetDlgItem(box, IDCANCEL), BM_CLICK, 0, 0));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); })) << "the question stays open";
    ASSERT_TRUE(SelectionModeOn());

    // Right after the question a first tray click is sometimes not answered under Wine (seen on the Japanese system
    // only, not yet understood); this test is about the menu's texts, so it clicks again as a user would.
    std::optional<ShownMenu> tray;
    for (int click = 0; click < 3 && !tray; ++click) {
        ASSERT_TRUE(PostMessageW(overlay_, kTrayMessage, 0, WM_RBUTTONDOWN));
        tray = WaitForMenu(
            *reader_, app_->id(), [](const MenuItems& m) { return FindItem(m, kOpenSettings) != nullptr; }, 3s);
    }
    ASSERT_TRUE(tray) << "no tray menu";
    EXPECT_TRUE(
        ItemsAre(tray->items, {{kOpenImageFolderFromTray, pick(L"画像保存フォルダを開く", L"Open image folder")},
                               {0, L""},
                               {kOpenSettings, pick(L"環境設定", L"Settings")},
                               {40071, pick(L"ヘルプ", L"Help")},
                               {0, L""},
                               {40008, pick(L"終了", L"Exit")}}));
    ASSERT_TRUE(PressKeys({VK_ESCAPE}));
    ASSERT_TRUE(WaitUntil([&] { return PopupMenus(app_->id()).empty(); })) << "the tray menu stays open";
    EXPECT_EQ(app_->close(overlay_), 0u);
}

// Without a selection the size menu's save item is traced and then refuses; the ratio menu's does nothing at all.
// Neither asks or stores an entry.
TEST_F(Menus, SaveItemsWithoutASelectionStoreNothing) {
    WriteSettings({{L"LogFile", L"OutputLogFlag", L"1"}});
    ASSERT_NO_FATAL_FAILURE(Start());
    const std::optional<RECT> frame = FrameRect(app_->id(), false);
    ASSERT_TRUE(frame);
    ASSERT_TRUE(IsRectEmpty(&*frame)) << "the program starts with a selection";
    for (const UINT command : {kSizeSave, kRatioSave}) ASSERT_TRUE(PostCommand(overlay_, static_cast<WORD>(command)));
    ASSERT_TRUE(SendMessageTo(overlay_, WM_NULL, 0, 0));
    EXPECT_EQ(FindWindowW(kDialogClass, kQuestionCaption), nullptr);
    EXPECT_EQ(app_->close(overlay_), 0u);

    const std::vector<std::string> texts = TraceTexts(run_.log());
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "MyMenuSaveFixSize::SaveSize"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "MyMenuSelectRatio::SaveSize"), 0);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "MyMenuSelectRatio::SelectMenu"), 1);
    EXPECT_EQ(ReadSetting(run_.settings(), L"ImgSetting", L"SaveFixSizeDatasH", L"(none)"), L"(none)");
    EXPECT_EQ(ReadSetting(run_.settings(), L"ImgSetting", L"SelectRatioDatasH", L"(none)"), L"(none)");
}

// A list already as long as the settings file gives back whole takes no further entry: it would be lost at the
// next start. A group of which one list was cut on reading takes none either: its lists must stay aligned.
class RefusedEntry : public Menus, public ::testing::WithParamInterface<bool> {};

TEST_P(RefusedEntry, LeavesTheFileAsItWas) {
    if (GetParam()) {
        // 203 four-digit entries and a five-digit one: 1020 characters with their commas; ",200" makes 1024.
        std::wstring widths = L"10000", heights = L"20000";
        for (int i = 0; i < 203; ++i) {
            widths += L"," + std::to_wstring(1000 + i);
            heights += L"," + std::to_wstring(2000 + i);
        }
        WriteSettings({{L"ImgSetting", L"SaveFixSizeDatasH", widths}, {L"ImgSetting", L"SaveFixSizeDatasV", heights}});
    } else {
        // Three sizes, but a hand-edited comment list longer than the program reads.
        std::wstring comments = L"first";
        for (int i = 0; i < 300; ++i) comments += L",note";
        WriteSettings({{L"ImgSetting", L"SaveFixSizeDatasC", comments}});
    }
    const auto settings_before = ReadWholeFile(run_.settings());
    ASSERT_NO_FATAL_FAILURE(StartInSelectionMode());
    ASSERT_NO_FATAL_FAILURE(Select({300, 200, 500, 300}));
    ASSERT_TRUE(ChooseFromSubmenu(kSizeMenu, kSizeSave));

    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        box = FindWindowW(kDialogClass, L"エラー");
        return box != nullptr && IsWindowVisible(box);
    })) << "no message";
    wchar_t text[256] = {};
    GetWindowTextW(GetDlgItem(box, 0xFFFF), text, 256);
    EXPECT_EQ(std::wstring_view(text), L"登録数が上限に達しているため、保存できません。") << Narrow(text);
    ASSERT_TRUE(SendMessageTo(GetDlgItem(box, IDOK), BM_CLICK, 0, 0));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); })) << "the message stays open";
    ASSERT_TRUE(SelectionModeOn());
    ASSERT_TRUE(FrameBecomes({300, 200, 500, 300}));
    EXPECT_EQ(ReadWholeFile(run_.settings()), settings_before);
    EXPECT_EQ(app_->close(overlay_), 0u);
}

INSTANTIATE_TEST_SUITE_P(SizeList, RefusedEntry, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "FullList" : "CutCommentList";
                         });

// ---- The settings program ----

constexpr wchar_t kStandInClass[] = L"VistrelSettingStandIn";

// True when no program holds the system-wide hotkey: this thread could register it.
bool HotkeyFree(UINT modifiers, UINT key) {
    constexpr int kProbeId = 0x0BAD;
    if (!RegisterHotKey(nullptr, kProbeId, modifiers, key)) return false;
    UnregisterHotKey(nullptr, kProbeId);
    return true;
}

// Running processes of that executable name.
int ProcessesNamed(const wchar_t* name) {
    HANDLE raw = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (raw == INVALID_HANDLE_VALUE) return -1;
    const vistrel::win32::KernelHandle snapshot(raw);
    int count = 0;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
        if (lstrcmpiW(entry.szExeFile, name) == 0) ++count;
    }
    return count;
}

class SettingsProgram : public Menus {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Menus::SetUp());
        WriteSettings();
        fs::copy_file(TestExeFolder() / L"e2e-stand-in" / L"VistrelSetting.exe", run_.file(L"VistrelSetting.exe"));
    }
};

TEST_F(SettingsProgram, RunsAndItsHotkeyAndKeysApplyAtOnce) {
    ASSERT_NO_FATAL_FAILURE(StartInSelectionMode());

    ASSERT_TRUE(PostCommand(overlay_, kOpenSettings));
    ASSERT_TRUE(WaitUntil([&] { return ReadSetting(run_.settings(), L"HotKey_Change", L"key") == L"Q"; }))
        << "the settings program did not run";
    EXPECT_TRUE(SelectionModeOff()) << "selection mode stays on";

    // The new hotkey toggles.
    ASSERT_TRUE(HotkeyTurnsSelectionModeOn({VK_CONTROL, VK_MENU, 'Q'}));
    ASSERT_NO_FATAL_FAILURE(Select({300, 200, 420, 290}));

    // The old hotkey and the old save key do nothing any more. An arrow key pressed after them moves the frame
    // only once they have been handled, and only while selection mode is still on.
    ASSERT_TRUE(PressKeys({VK_CONTROL, VK_SHIFT, 'E'}));
    ASSERT_TRUE(PressKeys({VK_CONTROL, 'S'}));
    ASSERT_TRUE(PressKeys({VK_LEFT}));
    ASSERT_TRUE(FrameBecomes({299, 200, 419, 290})) << "the old hotkey still works";
    EXPECT_TRUE(IsWindowVisible(overlay_));
    EXPECT_TRUE(FilesBelow(images_).empty()) << "Ctrl+S still saves";

    // The save key is Ctrl+A now.
    ASSERT_TRUE(PressKeys({VK_CONTROL, 'A'}));
    EXPECT_TRUE(WaitUntil([&] { return FilesBelow(images_).size() == 1; })) << "Ctrl+A did not save";
    EXPECT_EQ(app_->close(overlay_), 0u);
}

TEST_F(SettingsProgram, ProgramAnswersWhileItIsOpenAndASecondCommandBringsItToTheFront) {
    WriteWholeFile(run_.file(L"stand-in-stays-open"), "");
    ASSERT_NO_FATAL_FAILURE(Start());

    ASSERT_TRUE(PostCommand(overlay_, kOpenSettings));
    const HWND settings = WaitForVisibleWindow(kStandInClass);
    ASSERT_NE(settings, nullptr) << "the settings program did not start";
    EXPECT_TRUE(HotkeyFree(MOD_CONTROL | MOD_SHIFT, 'E')) << "the hotkey stays registered";

    // The tray icon answers.
    ASSERT_TRUE(PostMessageW(overlay_, kTrayMessage, 0, WM_LBUTTONDOWN));
    ASSERT_TRUE(SelectionModeOn()) << "the tray icon does not answer";

    // Once the command has been handled, a second copy would be running already.
    ASSERT_TRUE(SendCommand(overlay_, kOpenSettings, 5s)) << "the program does not answer";
    EXPECT_EQ(ProcessesNamed(L"VistrelSetting.exe"), 1);
    EXPECT_TRUE(SelectionModeOff());
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == settings; }))
        << "the settings program is not in the front; " << DescribeForeground();

    // Closed as after OK: what it wrote applies.
    ASSERT_TRUE(PostClose(settings));
    ASSERT_TRUE(HotkeyTurnsSelectionModeOn({VK_CONTROL, VK_MENU, 'Q'}));
    EXPECT_EQ(app_->close(overlay_), 0u);
}

TEST_F(Menus, MissingSettingsProgramChangesNothing) {
    WriteSettings();
    ASSERT_NO_FATAL_FAILURE(StartInSelectionMode());
    const auto settings_before = ReadWholeFile(run_.settings());

    ASSERT_TRUE(PostCommand(overlay_, kOpenSettings));
    EXPECT_TRUE(SelectionModeOff());
    // A click on the tray icon, posted after the command, turns selection mode on again once the command is done.
    ASSERT_TRUE(PostMessageW(overlay_, kTrayMessage, 0, WM_LBUTTONDOWN));
    ASSERT_TRUE(SelectionModeOn());
    EXPECT_EQ(FindProgramWindow(kDialogClass, app_->id()), nullptr) << "an error box appeared";
    EXPECT_EQ(ReadWholeFile(run_.settings()), settings_before);

    // The hotkey is registered again. A loaded Wine has been seen to lose a single injected press: a press that
    // changed nothing within two seconds is repeated.
    bool off = false;
    for (int press = 0; press < 3 && !off; ++press) {
        ASSERT_TRUE(PressKeys({VK_CONTROL, VK_SHIFT, 'E'}));
        off = WaitUntil([&] { return IsWindowVisible(overlay_) == FALSE; }, 2s);
    }
    EXPECT_TRUE(off) << "Ctrl+Shift+E does not end selection mode";
    EXPECT_TRUE(SelectionModeOff());
    EXPECT_EQ(app_->close(overlay_), 0u);
}

// ---- The image folder ----

// A visible top-level window titled `title` of another process than this one and `program`; null when none shows
// within a few seconds.
HWND WaitForFolderWindow(const std::wstring& title, DWORD program) {
    HWND found = nullptr;
    (void)WaitUntil(
        [&] {
            for (HWND w = FindWindowExW(nullptr, nullptr, nullptr, title.c_str()); w != nullptr;
                 w = FindWindowExW(nullptr, w, nullptr, title.c_str())) {
                DWORD owner = 0;
                GetWindowThreadProcessId(w, &owner);
                if (owner != program && owner != GetCurrentProcessId() && IsWindowVisible(w)) {
                    found = w;
                    return true;
                }
            }
            return false;
        },
        5s);
    return found;
}

class ImageFolder : public Menus, public ::testing::WithParamInterface<bool> {};

TEST_P(ImageFolder, CommandMakesTheMissingFolderAndEndsSelectionMode) {
    const fs::path folder = run_.file(L"not") / L"yet" / L"there";
    WriteSettingsFile(run_.settings(), {{L"SaveDir", L"path", folder.wstring() + L"\\"}});
    ASSERT_NO_FATAL_FAILURE(StartInSelectionMode());
    if (GetParam()) {
        const auto context = OpenContextMenu();
        ASSERT_TRUE(context) << menu_problem_;
        ASSERT_TRUE(Choose(*context, kOpenImageFolderFromMenu));
    } else {
        ASSERT_TRUE(PostCommand(overlay_, kOpenImageFolderFromTray));
    }
    EXPECT_TRUE(WaitUntil([&] { return fs::is_directory(folder); })) << "the folder was not made";
    EXPECT_TRUE(SelectionModeOff());
    EXPECT_EQ(app_->close(overlay_), 0u);
    // The shell opens a window on the folder (under Wine a file manager named after it) a moment later. It is not
    // part of what is tested, but left open it would take the focus from the next test.
    if (const HWND shell = WaitForFolderWindow(L"there", app_->id())) {
        ASSERT_TRUE(PostClose(shell));
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(shell); })) << "the folder window stays open";
    }
}

INSTANTIATE_TEST_SUITE_P(FromTrayAndContextMenu, ImageFolder, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "ContextMenu" : "Tray");
                         });

}  // namespace

// The resources inside the built Vistrel.exe: menus and texts in both languages with their exact texts and ids,
// cursor, icons, manifest.
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "capture/resources/command_ids.h"
#include "support/run_folder.h"
#include "win32/scoped.h"

namespace {

// Maps Vistrel.exe as data once for the whole suite and compares what is stored in it with exact
// expectations, without running the program. Menus are flattened into lists of lines, so one
// comparison covers order, ids, texts and nesting. Strings are read from the raw string table, and
// cursor and icons are loaded and measured through their bitmaps. The icon directory and the
// manifest are checked as plain bytes. All tests share the one module handle, and pointers to
// resource data hold only while it stays loaded.
struct LibraryTraits {
    static HMODULE invalid() noexcept { return nullptr; }
    static void close(HMODULE h) noexcept { FreeLibrary(h); }
};
struct IconTraits {
    static HICON invalid() noexcept { return nullptr; }
    static void close(HICON h) noexcept { DestroyIcon(h); }
};
using Library = vistrel::win32::Scoped<LibraryTraits>;
using Icon = vistrel::win32::Scoped<IconTraits>;  // also cursors from LoadImageW: DestroyIcon frees both

class Resources : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const auto exe = e2e::TestExeFolder() / L"Vistrel.exe";
        // Loaded this way the file gets no entry point call and no imports, yet its resources can
        // be found. A failed load leaves the handle null, which SetUp turns into a failure of each
        // test.
        module_.reset(LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    }
    static void TearDownTestSuite() { module_.reset(); }

    void SetUp() override { ASSERT_TRUE(module_) << "cannot load Vistrel.exe beside the test"; }

    static HMODULE module() { return module_.get(); }

private:
    // Static because the suite's set-up and tear-down run without a test object.
    static inline Library module_;
};

// One line per item: "<id> <text>", "---" for a separator, "[<text>]" for a popup followed by
// its items indented by two spaces.
void Describe(HMENU menu, const std::wstring& indent, std::vector<std::wstring>& out) {
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
        info.dwTypeData = text;
        // The call overwrites cch with the length of the text, so the structure is built anew for
        // each item.
        info.cch = 256;
        // TRUE asks by position, since separators and popups have no id to ask by. An item that
        // cannot be read becomes a "?" line, which makes the comparison fail at its place.
        if (!GetMenuItemInfoW(menu, i, TRUE, &info)) {
            out.push_back(indent + L"?");
        } else if (info.fType & MFT_SEPARATOR) {
            out.push_back(indent + L"---");
        } else if (info.hSubMenu != nullptr) {
            out.push_back(indent + L"[" + text + L"]");
            // The heading is already in the list, so the recursion puts the popup's items directly
            // below it, two spaces deeper.
            Describe(info.hSubMenu, indent + L"  ", out);
        } else {
            out.push_back(indent + std::to_wstring(info.wID) + L" " + text);
        }
    }
}

// The sublanguage sits above the low ten bits: 1 << 10 | 0x11 gives 0x0411 for Japanese, and
// 0x0409 comes out for English.
constexpr LANGID kJapanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);
constexpr LANGID kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

// The pointer leads into the mapped module: it must not be freed, and it ends with the module.
// Null means that the resource was not found.
const void* ResourceIn(HMODULE module, LPCWSTR type, int id, LANGID language) {
    const HRSRC found = FindResourceExW(module, type, MAKEINTRESOURCEW(id), language);
    return found ? LockResource(LoadResource(module, found)) : nullptr;
}

// LoadMenuW takes no language, so the menu is built from the raw template of the language wanted.
// The caller owns the result, which is empty if the template is missing.
vistrel::win32::Menu MenuIn(HMODULE module, int id, LANGID language) {
    const void* bytes = ResourceIn(module, RT_MENU, id, language);
    return vistrel::win32::Menu(bytes ? LoadMenuIndirectW(bytes) : nullptr);
}

// Text `id` of the string table of `language`, read from its block of 16 counted strings.
std::wstring TextIn(HMODULE module, int id, LANGID language) {
    // Blocks count from 1: id 35 would be entry 3 (35 % 16) of block 3 (35 / 16 + 1).
    const auto* entry = static_cast<const WCHAR*>(ResourceIn(module, RT_STRING, id / 16 + 1, language));
    if (!entry) return L"(no block)";
    // Each entry is a length followed by that many characters, with no terminator. An unused id
    // has length 0 and is stepped over as a single unit.
    for (int i = 0; i < id % 16; ++i) entry += 1 + *entry;
    return std::wstring(entry + 1, *entry);
}

// Problems come back as a one-line list, so the failed comparison prints the reason. The submenu
// belongs to `menu`, which therefore has to live until the lines are made.
std::vector<std::wstring> DescribeSubmenu0(HMODULE module, int id, LANGID language) {
    const vistrel::win32::Menu menu = MenuIn(module, id, language);
    if (!menu) return {L"menu cannot be loaded"};
    if (GetMenuItemCount(menu.get()) != 1) return {L"menu bar must hold exactly one popup"};
    std::vector<std::wstring> lines;
    Describe(GetSubMenu(menu.get(), 0), L"", lines);
    return lines;
}

TEST_F(Resources, ContextMenuHasItsSixteenPositionsInBothLanguages) {
    // The unindented lines are the sixteen positions, separators included; counted from 0, the
    // ratio popup is at 6 and the last item at 15.
    const std::vector<std::wstring> japanese = {
        L"40004 設定形式で保存(選択範囲)",
        L"40013 設定形式で保存(全体)",
        L"---",
        L"[形式を指定して保存(選択範囲)]",
        L"  40060 BMP",
        L"  40061 JPEG",
        L"  40062 GIF",
        L"  40063 PNG",
        L"  40010 クリップボード",
        L"[形式を指定して保存(全体)]",
        L"  40064 BMP",
        L"  40065 JPEG",
        L"  40066 GIF",
        L"  40067 PNG",
        L"  40014 クリップボード",
        L"---",
        L"[選択範囲縦横比率固定]",
        L"  10000 なし",
        L"  ---",
        L"  10001 現在の比率で固定",
        L"  10002 現在の比率を保存",
        L"40001 選択範囲サイズ指定",
        L"---",
        L"40109 画像保存サイズ指定(%)",
        L"---",
        L"40107 ウィンドウを選択",
        L"---",
        L"40069 画像保存フォルダを開く",
        L"---",
        L"40002 選択モード終了",
    };
    const std::vector<std::wstring> english = {
        L"40004 Save selection",
        L"40013 Save whole screen",
        L"---",
        L"[Save selection as]",
        L"  40060 BMP",
        L"  40061 JPEG",
        L"  40062 GIF",
        L"  40063 PNG",
        L"  40010 Clipboard",
        L"[Save whole screen as]",
        L"  40064 BMP",
        L"  40065 JPEG",
        L"  40066 GIF",
        L"  40067 PNG",
        L"  40014 Clipboard",
        L"---",
        L"[Fixed aspect ratio]",
        L"  10000 None",
        L"  ---",
        L"  10001 Fix current ratio",
        L"  10002 Save current ratio",
        L"40001 Fixed size",
        L"---",
        L"40109 Image save size (%)",
        L"---",
        L"40107 Select window",
        L"---",
        L"40069 Open image folder",
        L"---",
        L"40002 Exit selection mode",
    };
    EXPECT_EQ(DescribeSubmenu0(module(), IDR_CONTEXT_MENU, kJapanese), japanese);
    EXPECT_EQ(DescribeSubmenu0(module(), IDR_CONTEXT_MENU, kEnglish), english);

    // The run-time submenus replace these positions by number.
    for (const LANGID language : {kJapanese, kEnglish}) {
        // If the menu is missing, `context` is null and the count below is -1, so the test fails
        // without a crash.
        const vistrel::win32::Menu menu = MenuIn(module(), IDR_CONTEXT_MENU, language);
        const HMENU context = GetSubMenu(menu.get(), 0);
        EXPECT_EQ(GetMenuItemCount(context), 16);
        EXPECT_NE(GetSubMenu(context, CONTEXT_POS_RATIO), nullptr);
        // GetMenuItemID gives -1 for a popup, so these checks also prove that the placeholders are
        // plain items.
        EXPECT_EQ(GetMenuItemID(context, CONTEXT_POS_FIXED_SIZE), UINT{IDM_PLACEHOLDER_FIXED_SIZE});
        EXPECT_EQ(GetMenuItemID(context, CONTEXT_POS_SAVE_SCALE), UINT{IDM_PLACEHOLDER_SAVE_SCALE});
        EXPECT_EQ(GetMenuItemID(context, CONTEXT_POS_WINDOW), UINT{IDM_PLACEHOLDER_WINDOW});
    }
}

TEST_F(Resources, TrayMenuInBothLanguages) {
    const std::vector<std::wstring> japanese = {
        L"40034 画像保存フォルダを開く", L"---", L"40037 環境設定", L"40071 ヘルプ", L"---", L"40008 終了",
    };
    const std::vector<std::wstring> english = {
        L"40034 Open image folder", L"---", L"40037 Settings", L"40071 Help", L"---", L"40008 Exit",
    };
    EXPECT_EQ(DescribeSubmenu0(module(), IDR_TRAY_MENU, kJapanese), japanese);
    EXPECT_EQ(DescribeSubmenu0(module(), IDR_TRAY_MENU, kEnglish), english);
}

// The questions keep their line breaks and the ideographic space through the resource compiler.
TEST_F(Resources, SaveQuestionsReadWhole) {
    // The text is read raw, so %1 and %2 are still unfilled here.
    EXPECT_EQ(
        TextIn(module(), IDS_RATIO_QUESTION, kJapanese),
        L"%1 x %2\u3000の縦横比率を保存します。\n\rよろしいですか？\n\r※コメントの登録や並び替えは設定画面から行っ"
        L"てください。");
    EXPECT_EQ(
        TextIn(module(), IDS_SIZE_QUESTION, kJapanese),
        L"%1 x %2\u3000のサイズを保存します。\n\rよろしいですか？\n\r※コメントの登録や並び替えは設定画面から行って"
        L"ください。");
    EXPECT_EQ(TextIn(module(), IDS_RATIO_QUESTION, kEnglish),
              L"Save the aspect ratio %1 x %2?\nTo add a comment or change the order, use Settings.");
}

struct ImageFacts {
    bool loaded = false;
    bool is_icon = false;
    SIZE size{};
    POINT hot_spot{};
};

ImageFacts FactsOf(HICON image) {
    ImageFacts facts;
    ICONINFO info{};
    if (image == nullptr || !GetIconInfo(image, &info)) return facts;
    // GetIconInfo hands out copies of both bitmaps, which the caller must delete; the wrappers do
    // so on return.
    const vistrel::win32::Bitmap colour(info.hbmColor), mask(info.hbmMask);
    BITMAP bm{};
    GetObjectW(colour ? colour.get() : mask.get(), sizeof bm, &bm);
    facts.loaded = true;
    facts.is_icon = info.fIcon != FALSE;
    // Without a colour bitmap the mask holds two images, one above the other: a 32 x 64 mask means
    // a 32 x 32 cursor.
    facts.size = {bm.bmWidth, colour ? bm.bmHeight : bm.bmHeight / 2};
    facts.hot_spot = {static_cast<LONG>(info.xHotspot), static_cast<LONG>(info.yHotspot)};
    return facts;
}

TEST_F(Resources, SelectionCursorIs32PixelsWithItsHotSpotInTheMiddle) {
    // This handle is shared and must not be destroyed, so it is not wrapped.
    EXPECT_NE(LoadCursorW(module(), MAKEINTRESOURCEW(IDC_SELECTION)), nullptr);

    // Size 0 without LR_DEFAULTSIZE keeps the stored size; scaling to the system's size would hide
    // a wrong one. Without LR_SHARED the handle is ours to destroy.
    const Icon cursor(static_cast<HICON>(LoadImageW(module(), MAKEINTRESOURCEW(IDC_SELECTION), IMAGE_CURSOR, 0, 0, 0)));
    const ImageFacts facts = FactsOf(cursor.get());
    ASSERT_TRUE(facts.loaded);
    EXPECT_FALSE(facts.is_icon);
    EXPECT_EQ(facts.size.cx, 32);
    EXPECT_EQ(facts.size.cy, 32);
    // Pixels run from 0 to 31, so the middle falls between 15 and 16.
    EXPECT_EQ(facts.hot_spot.x, 15);
    EXPECT_EQ(facts.hot_spot.y, 15);
}

TEST_F(Resources, TrayIconsAre16Pixels) {
    for (int id : {IDI_TRAY_ON, IDI_TRAY_OFF}) {
        // Names the icon's id in a failure, as both pass through the same checks.
        SCOPED_TRACE(id);
        EXPECT_NE(LoadIconW(module(), MAKEINTRESOURCEW(id)), nullptr);
        const Icon icon(static_cast<HICON>(LoadImageW(module(), MAKEINTRESOURCEW(id), IMAGE_ICON, 0, 0, 0)));
        const ImageFacts facts = FactsOf(icon.get());
        ASSERT_TRUE(facts.loaded);
        EXPECT_TRUE(facts.is_icon);
        EXPECT_EQ(facts.size.cx, 16);
        EXPECT_EQ(facts.size.cy, 16);
    }
}

TEST_F(Resources, ApplicationIconHasThreeSizes) {
    EXPECT_NE(LoadIconW(module(), MAKEINTRESOURCEW(IDI_APP)), nullptr);

    // The icon group directory: 6-byte header, then one 14-byte entry per image, width in its first byte.
    const HRSRC found = FindResourceW(module(), MAKEINTRESOURCEW(IDI_APP), MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */);
    ASSERT_NE(found, nullptr);
    const auto* group = static_cast<const BYTE*>(LockResource(LoadResource(module(), found)));
    ASSERT_NE(group, nullptr);
    const int count = group[4] | (group[5] << 8);
    // Three images would make 6 + 14 * 3 = 48 bytes. The exact size also keeps the loop below
    // inside the resource.
    ASSERT_EQ(SizeofResource(module(), found), static_cast<DWORD>(6 + 14 * count));
    std::set<int> widths;
    for (int i = 0; i < count; ++i) widths.insert(group[6 + 14 * i]);
    // A set counts a width once, even if several images share it.
    EXPECT_EQ(widths, (std::set<int>{16, 32, 48}));
}

TEST_F(Resources, ManifestRunsAsInvokerAndIsPerMonitorDpiAware) {
    const HRSRC found = FindResourceW(module(), MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24) /* RT_MANIFEST */);
    ASSERT_NE(found, nullptr);
    const auto* data = static_cast<const char*>(LockResource(LoadResource(module(), found)));
    ASSERT_NE(data, nullptr);
    // The resource need not end in a zero, so its size sets the length of the string.
    const std::string manifest(data, SizeofResource(module(), found));
    // The angle brackets tie a match to the whole value of an element, so ">true/pm<" is not met
    // by a plain "true".
    for (const char* part : {R"(level="asInvoker")", R"(uiAccess="false")", ">PerMonitorV2<", ">true/pm<"}) {
        EXPECT_NE(manifest.find(part), std::string::npos) << part;
    }
    EXPECT_EQ(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos);
}

}  // namespace

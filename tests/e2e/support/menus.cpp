/*
 * Reads the popup menus of another process by way of a hook and a shared section, and turns the
 * answer into a tree of items. MenuReader's constructor sets up the section and the hook; read()
 * then sends a registered message to one popup and hands the section's text to Parse, which splits
 * it with ParseLine and nests the lines with Build. WaitForMenu repeats this over the windows that
 * PopupMenus finds until the caller's condition holds. All reads of one reader use the same
 * section, so they must not overlap.
 */
#include "menus.h"

#include <cwchar>
#include <stdexcept>
#include <string_view>

#include "menu_probe_protocol.h"
#include "run_folder.h"

namespace e2e {

namespace {

struct ProbeLine {
    int depth = 0;
    MenuItem item;
};

// One line of the probe's answer; nullopt when it is malformed.
std::optional<ProbeLine> ParseLine(std::wstring_view line) {
    // Only the first ten tabs separate fields. Whatever follows the tenth is the text, so a tab
    // inside it, as before a shortcut, is kept.
    long numbers[10];
    for (long& number : numbers) {
        const std::size_t tab = line.find(L'\t');
        if (tab == std::wstring_view::npos) return std::nullopt;
        const std::wstring field(line.substr(0, tab));
        wchar_t* end = nullptr;
        number = std::wcstol(field.c_str(), &end, 10);
        // wcstol gives 0 for an empty field and stops quietly at a bad character, so "" and "12x"
        // both have to be refused here.
        if (field.empty() || *end != L'\0') return std::nullopt;
        line.remove_prefix(tab + 1);
    }
    ProbeLine parsed;
    parsed.depth = static_cast<int>(numbers[0]);
    MenuItem& item = parsed.item;
    item.position = static_cast<int>(numbers[1]);
    item.id = static_cast<UINT>(numbers[2]);
    const auto type = static_cast<UINT>(numbers[3]), state = static_cast<UINT>(numbers[4]);
    item.separator = (type & MFT_SEPARATOR) != 0;
    item.checked = (state & MFS_CHECKED) != 0;
    item.grayed = (state & MFS_GRAYED) != 0;
    item.opens_submenu = numbers[5] != 0;
    item.rect = {numbers[6], numbers[7], numbers[8], numbers[9]};
    item.text = line;
    return parsed;
}

// The items of one depth starting at `next`, each followed by its submenu's items one depth further.
MenuItems Build(const std::vector<ProbeLine>& lines, std::size_t& next, int depth) {
    MenuItems items;
    while (next < lines.size() && lines[next].depth == depth) {
        items.push_back(lines[next++].item);
        if (next < lines.size() && lines[next].depth == depth + 1) items.back().submenu = Build(lines, next, depth + 1);
    }
    return items;
}

std::optional<MenuItems> Parse(std::wstring_view text) {
    constexpr std::wstring_view header = L"menu\n";
    if (!text.starts_with(header)) return std::nullopt;
    text.remove_prefix(header.size());
    std::vector<ProbeLine> lines;
    while (!text.empty()) {
        const std::size_t end = text.find(L'\n');
        if (end == std::wstring_view::npos) return std::nullopt;
        auto line = ParseLine(text.substr(0, end));
        if (!line) return std::nullopt;
        lines.push_back(std::move(*line));
        text.remove_prefix(end + 1);
    }
    std::size_t next = 0;
    MenuItems items = Build(lines, next, 0);
    // Build stops at a depth it cannot place. Depths 0, 2 leave `next` at 1 of 2 lines, so the
    // whole answer is refused rather than cut short.
    if (next != lines.size()) return std::nullopt;
    return items;
}

}  // namespace

MenuReader::MenuReader(HWND program_window) : thread_(GetWindowThreadProcessId(program_window, nullptr)) {
    if (thread_ == 0) throw std::runtime_error("MenuReader: no such window");
    // The process id in the name is the same one read() sends as wParam, which is how the probe
    // finds this section.
    const std::wstring name = kMenuProbeSection + std::to_wstring(GetCurrentProcessId());
    section_.reset(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                      static_cast<DWORD>(kMenuProbeSectionBytes), name.c_str()));
    if (!section_) throw std::runtime_error("MenuReader: cannot make the shared section");
    view_.reset(MapViewOfFile(section_.get(), FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, kMenuProbeSectionBytes));
    if (!view_) throw std::runtime_error("MenuReader: cannot map the shared section");
    probe_.reset(LoadLibraryW((TestExeFolder() / kMenuProbeDll).c_str()));
    if (!probe_) throw std::runtime_error("MenuReader: cannot load MenuProbe.dll: build it first");
    const auto hook =
        reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(probe_.get(), kMenuProbeHookName)));
    if (hook == nullptr) throw std::runtime_error("MenuReader: MenuProbe.dll has no hook procedure");
    // WH_CALLWNDPROC sees sent messages, not posted ones, so read() has to send. hook_ is declared
    // after probe_ and is therefore released first, while the module is still loaded.
    hook_.reset(SetWindowsHookExW(WH_CALLWNDPROC, hook, probe_.get(), thread_));
    if (!hook_)
        throw std::runtime_error("MenuReader: SetWindowsHookExW failed, error " + std::to_string(GetLastError()));
}

std::optional<MenuItems> MenuReader::read(HWND popup, Milliseconds timeout) const {
    static const UINT message = RegisterWindowMessageW(kMenuProbeMessage);
    auto* text = static_cast<wchar_t*>(view_.get());
    // Blanks the previous answer: if the probe writes nothing, Parse finds no header and the
    // result is nullopt instead of an old menu.
    text[0] = L'\0';
    DWORD_PTR ignored = 0;
    if (!SendMessageTimeoutW(popup, message, GetCurrentProcessId(), 0, SMTO_NORMAL, static_cast<UINT>(timeout.count()),
                             &ignored))
        return std::nullopt;
    const std::size_t room = kMenuProbeSectionBytes / sizeof(wchar_t);
    // The search for the ending zero is limited to the section, 1048576 / 2 = 524288 characters.
    return Parse(std::wstring_view(text, wcsnlen(text, room)));
}

std::vector<HWND> PopupMenus(DWORD process_id) {
    std::vector<HWND> found;
    for (HWND window = FindWindowExW(nullptr, nullptr, kPopupMenuClass, nullptr); window != nullptr;
         window = FindWindowExW(nullptr, window, kPopupMenuClass, nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == process_id && IsWindowVisible(window)) found.push_back(window);
    }
    return found;
}

std::optional<ShownMenu> WaitForMenu(const MenuReader& reader, DWORD process_id,
                                     const std::function<bool(const MenuItems&)>& wanted, Milliseconds timeout) {
    // The match leaves the lambda through this variable. It stays empty on a timeout, so
    // WaitUntil's own result is not needed.
    std::optional<ShownMenu> shown;
    (void)WaitUntil(
        [&] {
            for (HWND window : PopupMenus(process_id)) {
                if (auto items = reader.read(window); items && wanted(*items)) {
                    shown = ShownMenu{window, std::move(*items)};
                    return true;
                }
            }
            return false;
        },
        timeout, 50ms);
    return shown;
}

const MenuItem* FindItem(const MenuItems& items, UINT id) {
    for (const MenuItem& item : items) {
        // Separators and items that open a submenu are passed over even when their id equals `id`.
        // The returned pointer refers into `items` and is valid only while that vector lives
        // unchanged.
        if (!item.separator && !item.opens_submenu && item.id == id) return &item;
    }
    return nullptr;
}

POINT Centre(const RECT& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

}  // namespace e2e

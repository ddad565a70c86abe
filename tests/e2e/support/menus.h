// Popup menus that the program under test shows: their items, read through MenuProbe.dll (menu handles of
// another process cannot be read under Wine), and their places on the screen, to click them as a user does.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "wait.h"
#include "win32/scoped.h"

namespace e2e {

inline constexpr wchar_t kPopupMenuClass[] = L"#32768";

struct MenuItem {
    int position = 0;
    UINT id = 0;
    bool separator = false;
    bool checked = false;
    bool grayed = false;
    bool opens_submenu = false;
    RECT rect{};  // screen rectangle; only for the items of the menu the window shows, not of its submenus
    std::wstring text;
    std::vector<MenuItem> submenu;
};
using MenuItems = std::vector<MenuItem>;

struct HookTraits {
    static HHOOK invalid() noexcept { return nullptr; }
    static void close(HHOOK h) noexcept { UnhookWindowsHookEx(h); }
};
struct ModuleTraits {
    static HMODULE invalid() noexcept { return nullptr; }
    static void close(HMODULE h) noexcept { FreeLibrary(h); }
};

// Hooks MenuProbe.dll (beside the test executable) into the thread that owns `program_window`.
class MenuReader {
public:
    // Throws std::runtime_error when the probe cannot be loaded or hooked.
    explicit MenuReader(HWND program_window);

    // The menu shown in `popup` (a "#32768" window of the hooked thread), with its submenus; nullopt when the
    // window does not answer in time or shows no menu.
    [[nodiscard]] std::optional<MenuItems> read(HWND popup, Milliseconds timeout = 5s) const;

private:
    DWORD thread_ = 0;
    vistrel::win32::KernelHandle section_;
    vistrel::win32::MappedView view_;
    vistrel::win32::Scoped<ModuleTraits> probe_;
    vistrel::win32::Scoped<HookTraits> hook_;
};

// Visible popup-menu windows of `process_id`, from the top of the z-order down.
[[nodiscard]] std::vector<HWND> PopupMenus(DWORD process_id);

struct ShownMenu {
    HWND window = nullptr;
    MenuItems items;
};

// Polls the visible popup menus of `process_id` until one shows a menu for which `wanted` holds.
[[nodiscard]] std::optional<ShownMenu> WaitForMenu(const MenuReader& reader, DWORD process_id,
                                                   const std::function<bool(const MenuItems&)>& wanted,
                                                   Milliseconds timeout = 10s);

// The command item `id` among `items` (not inside their submenus); null when there is none.
[[nodiscard]] const MenuItem* FindItem(const MenuItems& items, UINT id);

// The middle of an item's rectangle, where a click chooses it.
[[nodiscard]] POINT Centre(const RECT& rect);

}  // namespace e2e

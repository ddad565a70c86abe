// MenuProbe.dll: a WH_CALLWNDPROC hook that the menu tests place on the capture program's thread. Inside that
// process it reads the menu of a popup-menu window and hands it to the test (protocol in menu_probe_protocol.h).
#include <windows.h>

#include <string>

#include "support/menu_probe_protocol.h"
#include "win32/scoped.h"

namespace {

using e2e::kMenuProbeSection;
using e2e::kMenuProbeSectionBytes;

std::wstring ItemText(HMENU menu, int position) {
    wchar_t text[1024] = {};
    // At most 1023 characters are taken; on failure the zeroed buffer gives an empty text.
    GetMenuStringW(menu, static_cast<UINT>(position), text, 1024, MF_BYPOSITION);
    std::wstring result = text;
    // Tabs and line ends would break the line format.
    for (wchar_t& c : result) {
        if (c == L'\t' || c == L'\n' || c == L'\r') c = L' ';
    }
    return result;
}

// Appends one line per item, depth first: the lines of a submenu follow that of the item opening
// it, one depth higher. An item 2 of the top menu gives "0, 2, ...", then its submenu "1, 0, ...",
// "1, 1, ...", with tabs between the fields. A count of -1, for a bad menu, adds nothing.
void Describe(HMENU menu, int depth, std::wstring& out) {
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU;
        if (!GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info)) continue;
        RECT rect{};
        // Only items of the popup's own menu are measured; nested ones carry four zeros.
        if (depth == 0) GetMenuItemRect(nullptr, menu, static_cast<UINT>(position), &rect);
        out += std::to_wstring(depth) + L'\t' + std::to_wstring(position) + L'\t' + std::to_wstring(info.wID) + L'\t' +
               std::to_wstring(info.fType) + L'\t' + std::to_wstring(info.fState) + L'\t' +
               (info.hSubMenu != nullptr ? L"1" : L"0") + L'\t' + std::to_wstring(rect.left) + L'\t' +
               std::to_wstring(rect.top) + L'\t' + std::to_wstring(rect.right) + L'\t' + std::to_wstring(rect.bottom) +
               L'\t' + ItemText(menu, position) + L'\n';
        if (info.hSubMenu != nullptr) Describe(info.hSubMenu, depth + 1, out);
    }
}

// Opens the section named after the test's process id and never creates it, so without one nothing
// is written. The first line is written even when the window gives no menu.
void Answer(HWND popup, DWORD test_process) {
    const std::wstring name = kMenuProbeSection + std::to_wstring(test_process);
    const vistrel::win32::KernelHandle section(OpenFileMappingW(FILE_MAP_WRITE, FALSE, name.c_str()));
    if (!section) return;
    const vistrel::win32::MappedView mapped(MapViewOfFile(section.get(), FILE_MAP_WRITE, 0, 0, kMenuProbeSectionBytes));
    if (auto* view = static_cast<wchar_t*>(mapped.get())) {
        std::wstring text = L"menu\n";
        // 0x01E1 is MN_GETHMENU: the menu a popup-menu window shows.
        if (auto menu = reinterpret_cast<HMENU>(SendMessageW(popup, 0x01E1, 0, 0))) Describe(menu, 0, text);
        // Counts characters and keeps one for the terminator: 4096 bytes would leave room for
        // 2047. Longer text is cut, perhaps within a line.
        const std::size_t room = kMenuProbeSectionBytes / sizeof(wchar_t) - 1;
        if (text.size() > room) text.resize(room);
        text.copy(view, text.size());
        view[text.size()] = L'\0';
    }
}

}  // namespace

// This kind of hook sees sent messages before the window procedure does, but not posted ones, so
// the probe message must be sent. The answer is then written before that send returns.
extern "C" __declspec(dllexport) LRESULT CALLBACK MenuProbeHook(int code, WPARAM wparam, LPARAM lparam) {
    // Registering the same string gives the same number in both processes.
    static const UINT probe_message = RegisterWindowMessageW(e2e::kMenuProbeMessage);
    if (code == HC_ACTION) {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lparam);
        if (message->message == probe_message) Answer(message->hwnd, static_cast<DWORD>(message->wParam));
    }
    return CallNextHookEx(nullptr, code, wparam, lparam);
}

// Built as VistrelSetting.exe for the tests of the settings command: instead of a dialog it writes a changed
// hotkey (Ctrl+Alt+Q) and a changed save key (Ctrl+A) into Vistrel.ini beside itself, as the settings program does
// when the user presses OK, and ends.
//
// With a file "stand-in-stays-open" beside it, it first shows a window of class "VistrelSettingStandIn" and
// writes only when that window is closed, as a user who takes their time.
#include <windows.h>

#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path OwnFolder() {
    std::vector<wchar_t> module(MAX_PATH);
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, module.data(), static_cast<DWORD>(module.size()));
        if (n == 0) return {};
        if (n < module.size()) break;
        module.resize(module.size() * 2);
    }
    return fs::path(module.data()).parent_path();
}

bool WriteChangedSettings(const fs::path& folder) {
    const std::wstring settings = (folder / L"Vistrel.ini").wstring();
    struct Entry {
        const wchar_t* section;
        const wchar_t* key;
        const wchar_t* value;
    };
    // 3 = MOD_ALT | MOD_CONTROL; 9 = FVIRTKEY | FCONTROL.
    constexpr Entry kEntries[] = {
        {L"HotKey_Change", L"idx", L"3"},
        {L"AccelKey_Save", L"key", L"A"},
        {L"AccelKey_Save", L"virt", L"9"},
        // Last, so that a test that sees it knows the others are written.
        {L"HotKey_Change", L"key", L"Q"},
    };
    for (const Entry& e : kEntries) {
        if (!WritePrivateProfileStringW(e.section, e.key, e.value, settings.c_str())) return false;
    }
    return true;
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

// Shows the window and returns once it has been closed; false when it could not be shown.
bool ShowUntilClosed(HINSTANCE module) {
    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    c.lpfnWndProc = Procedure;
    c.hInstance = module;
    c.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    c.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    c.lpszClassName = L"VistrelSettingStandIn";
    if (!RegisterClassExW(&c)) return false;
    if (!CreateWindowExW(0, c.lpszClassName, L"VistrelSetting", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 900, 500, 320, 200,
                         nullptr, nullptr, module, nullptr))
        return false;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return true;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE module, HINSTANCE, PWSTR, int) {
    const fs::path folder = OwnFolder();
    if (folder.empty()) return 1;
    std::error_code error;
    if (fs::exists(folder / L"stand-in-stays-open", error) && !ShowUntilClosed(module)) return 3;
    return WriteChangedSettings(folder) ? 0 : 2;
}

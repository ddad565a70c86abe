// Built as VistrelSetting.exe for the tests of the settings command: instead of a dialog it writes a changed
// hotkey (Ctrl+Alt+Q) and a changed save key (Ctrl+A) into Vistrel.ini beside itself, as the settings program does
// when the user presses OK, and ends.
#include <windows.h>

#include <filesystem>
#include <vector>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    std::vector<wchar_t> module(MAX_PATH);
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, module.data(), static_cast<DWORD>(module.size()));
        if (n == 0) return 1;
        if (n < module.size()) break;
        module.resize(module.size() * 2);
    }
    const std::wstring settings = (std::filesystem::path(module.data()).parent_path() / L"Vistrel.ini").wstring();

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
        if (!WritePrivateProfileStringW(e.section, e.key, e.value, settings.c_str())) return 2;
    }
    return 0;
}

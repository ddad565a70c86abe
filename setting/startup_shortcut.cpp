#include "setting/startup_shortcut.h"

#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "win32/com_apartment.h"
#include "win32/scoped.h"

namespace vistrel {

namespace {

constexpr std::wstring_view kShortcutName = L"Vistrel.lnk";
constexpr std::wstring_view kCaptureProgramName = L"Vistrel.exe";

// Joined by exactly one backslash; none when the result would not fit MAX_PATH with its terminator.
std::optional<std::wstring> JoinPath(std::wstring_view folder, std::wstring_view name) {
    while (!folder.empty() && folder.back() == L'\\') folder.remove_suffix(1);
    if (folder.empty()) return std::nullopt;
    std::wstring path(folder);
    path += L'\\';
    path += name;
    if (path.size() >= MAX_PATH) return std::nullopt;
    return path;
}

bool CreateShortcut(const std::wstring& shortcut, const std::wstring& target) {
    win32::ComPtr<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(link.put()))))
        return false;
    if (FAILED(link->SetPath(target.c_str()))) return false;
    win32::ComPtr<IPersistFile> file;
    if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(file.put())))) return false;
    return SUCCEEDED(file->Save(shortcut.c_str(), TRUE));
}

}  // namespace

std::wstring_view ShortcutOutcomeText(ShortcutOutcome outcome) {
    switch (outcome) {
        case ShortcutOutcome::kCreated: return L"スタートアップに追加しました。";
        case ShortcutOutcome::kCreateFailed: return L"スタートアップへの追加に失敗しました。";
        case ShortcutOutcome::kDeleted: return L"スタートアップから削除しました。";
        case ShortcutOutcome::kDeleteFailed: break;
    }
    return L"スタートアップから削除できませんでした。";
}

std::optional<std::wstring> StartupShortcutPath() {
    wchar_t folder[MAX_PATH] = {};
    if (!SHGetSpecialFolderPathW(nullptr, folder, CSIDL_STARTUP, FALSE)) return std::nullopt;
    folder[MAX_PATH - 1] = L'\0';
    return JoinPath(folder, kShortcutName);
}

bool StartupShortcutExists() {
    const auto path = StartupShortcutPath();
    if (!path) return false;
    WIN32_FIND_DATAW found;
    return static_cast<bool>(win32::FindHandle(FindFirstFileW(path->c_str(), &found)));
}

ShortcutOutcome ApplyStartupShortcut(bool wanted, std::wstring_view exeFolder) {
    const auto target = JoinPath(exeFolder, kCaptureProgramName);
    ShortcutOutcome outcome;
    {
        const win32::ComApartment com;
        const auto shortcut = StartupShortcutPath();
        if (wanted) {
            const bool created = com.usable() && target && shortcut && CreateShortcut(*shortcut, *target);
            outcome = created ? ShortcutOutcome::kCreated : ShortcutOutcome::kCreateFailed;
        } else {
            const bool deleted = shortcut && DeleteFileW(shortcut->c_str());
            outcome = deleted ? ShortcutOutcome::kDeleted : ShortcutOutcome::kDeleteFailed;
        }
    }
    OutputDebugStringW(std::wstring(ShortcutOutcomeText(outcome)).c_str());
    return outcome;
}

}  // namespace vistrel

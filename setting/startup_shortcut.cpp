/*
 * Makes the shell start the capture program at logon, or stops that, by writing or deleting one
 * link file in the user's Startup folder. ApplyStartupShortcut builds both paths, then saves a
 * shell link through COM or deletes the file. The presence of the file is the only state, and
 * StartupShortcutExists reads it back.
 */
#include "setting/startup_shortcut.h"

#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "setting/resources/resource_ids.h"
#include "win32/com_apartment.h"
#include "win32/scoped.h"
#include "win32/ui_language.h"

namespace vistrel {

namespace {

constexpr std::wstring_view kShortcutName = L"Vistrel.lnk";
constexpr std::wstring_view kCaptureProgramName = L"Vistrel.exe";

// Joined by exactly one backslash; none when the result would not fit MAX_PATH with its terminator.
std::optional<std::wstring> JoinPath(std::wstring_view folder, std::wstring_view name) {
    while (!folder.empty() && folder.back() == L'\\') folder.remove_suffix(1);
    // A folder of backslashes alone is empty by now too; joined, it would name a file in the root
    // of the current drive.
    if (folder.empty()) return std::nullopt;
    std::wstring path(folder);
    path += L'\\';
    path += name;
    // MAX_PATH is 260, so a path of 259 characters still passes and one of 260 does not.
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
    // The link object writes itself to disk through its second interface, IPersistFile.
    if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(file.put())))) return false;
    return SUCCEEDED(file->Save(shortcut.c_str(), TRUE));
}

}  // namespace

unsigned ShortcutOutcomeTextId(ShortcutOutcome outcome) {
    switch (outcome) {
        case ShortcutOutcome::kCreated: return IDS_SHORTCUT_CREATED;
        case ShortcutOutcome::kCreateFailed: return IDS_SHORTCUT_CREATE_FAILED;
        case ShortcutOutcome::kDeleted: return IDS_SHORTCUT_DELETED;
        case ShortcutOutcome::kDeleteFailed: break;
    }
    // Also reached by a value outside the enumeration, so there is an id for any argument.
    return IDS_SHORTCUT_DELETE_FAILED;
}

std::optional<std::wstring> StartupShortcutPath() {
    wchar_t folder[MAX_PATH] = {};
    // FALSE asks for the path without creating a missing folder.
    if (!SHGetSpecialFolderPathW(nullptr, folder, CSIDL_STARTUP, FALSE)) return std::nullopt;
    folder[MAX_PATH - 1] = L'\0';
    return JoinPath(folder, kShortcutName);
}

bool StartupShortcutExists() {
    const auto path = StartupShortcutPath();
    if (!path) return false;
    WIN32_FIND_DATAW found;
    // Only a file of this name is looked for; where the shortcut points is not checked.
    return static_cast<bool>(win32::FindHandle(FindFirstFileW(path->c_str(), &found)));
}

ShortcutOutcome ApplyStartupShortcut(bool wanted, std::wstring_view exeFolder) {
    const auto target = JoinPath(exeFolder, kCaptureProgramName);
    ShortcutOutcome outcome;
    {
        // COM has to be up before CreateShortcut makes the link object. That function releases its
        // interfaces on return, so they are gone before this block ends the apartment.
        const win32::ComApartment com;
        const auto shortcut = StartupShortcutPath();
        if (wanted) {
            const bool created = com.usable() && target && shortcut && CreateShortcut(*shortcut, *target);
            outcome = created ? ShortcutOutcome::kCreated : ShortcutOutcome::kCreateFailed;
        } else {
            // DeleteFileW fails on a missing file, so deleting a shortcut that was never there
            // gives kDeleteFailed.
            const bool deleted = shortcut && DeleteFileW(shortcut->c_str());
            outcome = deleted ? ShortcutOutcome::kDeleted : ShortcutOutcome::kDeleteFailed;
        }
    }
    OutputDebugStringW(win32::UiText(ShortcutOutcomeTextId(outcome)).c_str());
    return outcome;
}

}  // namespace vistrel

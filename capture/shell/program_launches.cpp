#include "capture/shell/program_launches.h"

#include <shellapi.h>

#include "capture/output/file_helpers.h"
#include "win32/exception_barrier.h"
#include "win32/ui_language.h"

namespace vistrel {

namespace {

// The first visible top-level window without an owner of process `id`, null when it shows none.
HWND MainWindowOf(DWORD id) {
    struct Search {
        DWORD id;
        HWND found = nullptr;
    } search{id};
    EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(param);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner != s.id || !IsWindowVisible(window) || GetWindow(window, GW_OWNER)) return TRUE;
            s.found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The help of the interface language; the other language's when only that one is there.
std::wstring HelpFile(const std::wstring& exeFolder) {
    const bool english = win32::CurrentUiLanguage() == win32::UiLanguage::English;
    const std::wstring own = exeFolder + (english ? kEnglishHelpFile : kJapaneseHelpFile);
    const std::wstring other = exeFolder + (english ? kJapaneseHelpFile : kEnglishHelpFile);
    return !PathExists(own) && PathExists(other) ? other : own;
}

}  // namespace

void OpenImageFolder(std::wstring folder) {
    if (folder.empty()) return;
    if (folder.back() != L'\\') folder += L'\\';
    MakeDirTree(folder);
    ShellExecuteW(nullptr, L"open", folder.c_str(), nullptr, nullptr, SW_SHOW);
}

void OpenHelpFile(const std::wstring& exeFolder, HWND owner) {
    const std::wstring help = HelpFile(exeFolder);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_FLAG_NO_UI;
    info.hwnd = owner;
    info.lpFile = help.c_str();
    info.lpDirectory = exeFolder.c_str();
    info.nShow = SW_SHOWNORMAL;
    ShellExecuteExW(&info);
}

bool SettingsProgram::Start(const std::wstring& exeFolder) {
    // The settings program beside this one, never one found on the search path.
    const std::wstring program = exeFolder + L"VistrelSetting.exe";
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    info.hwnd = notify_;
    info.lpFile = program.c_str();
    info.lpDirectory = exeFolder.c_str();
    info.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&info) || !info.hProcess) return false;
    process_.reset(info.hProcess);

    HANDLE wait = nullptr;
    if (RegisterWaitForSingleObject(&wait, process_.get(), OnEnded, this, INFINITE, WT_EXECUTEONLYONCE)) {
        wait_.reset(wait);
    } else {
        // Without a thread to wait on, its end is waited for here, as the only way to take its settings over.
        WaitForSingleObject(process_.get(), INFINITE);
        OnEnded(this, FALSE);
    }
    return true;
}

void CALLBACK SettingsProgram::OnEnded(void* self, BOOLEAN) {
    // A thread of the pool runs this: nothing may unwind into it.
    win32::Barrier(0, [&] {
        const auto& program = *static_cast<const SettingsProgram*>(self);
        PostMessageW(program.notify_, program.endMessage_, 0, 0);
        return 0;
    });
}

bool SettingsProgram::ShowRunning() const {
    if (!process_) return false;
    if (HWND window = MainWindowOf(GetProcessId(process_.get()))) {
        // A dialog it has open on top of its window is what the user needs to see.
        HWND front = GetLastActivePopup(window);
        if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
        SetForegroundWindow(front ? front : window);
    }
    return true;
}

bool SettingsProgram::Ended() {
    if (!process_ || WaitForSingleObject(process_.get(), 0) != WAIT_OBJECT_0) return false;
    wait_.reset();
    process_.reset();
    return true;
}

}  // namespace vistrel

// The programs the capture program hands over to: a shell window on the image folder, the settings program and
// the help file. The settings program and the help file are looked up beside the executable only.
#pragma once

#include <windows.h>

#include <string>

#include "win32/scoped.h"

namespace vistrel {

// Makes the folder (and its missing parents) and opens a shell window on it. Nothing is reported.
void OpenImageFolder(std::wstring folder);

inline constexpr wchar_t kJapaneseHelpFile[] = L"VistrelHelp.chm";
inline constexpr wchar_t kEnglishHelpFile[] = L"VistrelHelp_en.chm";

// Opens the help file of the interface language in `exeFolder` with its viewer, the other language's when that one
// is missing. Nothing is reported.
void OpenHelpFile(const std::wstring& exeFolder, HWND owner);

// The settings program, VistrelSetting.exe of the executable folder, while it runs. Its end is posted to `notify`
// as message `endMessage`; the message thread never waits for it.
class SettingsProgram {
public:
    SettingsProgram(HWND notify, UINT endMessage) : notify_(notify), endMessage_(endMessage) {}
    SettingsProgram(const SettingsProgram&) = delete;
    SettingsProgram& operator=(const SettingsProgram&) = delete;

    // False when it could not be started.
    bool Start(const std::wstring& exeFolder);
    // While a started program runs, or its end message has not been handled yet: brings its window to the front
    // and answers true. False when there is none.
    bool ShowRunning() const;
    // Started here and not let go yet: it runs, or its end message has not been handled.
    [[nodiscard]] bool Running() const { return static_cast<bool>(process_); }
    // For the end message: true when the started program has ended, and it is let go; false for a stale message.
    bool Ended();

private:
    static void CALLBACK OnEnded(void* self, BOOLEAN timedOut);

    HWND notify_;
    UINT endMessage_;
    win32::KernelHandle process_;
    // Declared after the process: unregistered before the handle it waits on is closed.
    win32::RegisteredWait wait_;
};

}  // namespace vistrel

// The settings dialogs that are open, whoever started them: each announces its process, which is followed until
// it ends, however it ends (closed, crashed or killed).
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "win32/scoped.h"

namespace vistrel {

class SettingsDialogWatch {
public:
    // The end of a followed process is posted to `notify` as `endMessage`.
    SettingsDialogWatch(HWND notify, UINT endMessage) : notify_(notify), endMessage_(endMessage) {}
    SettingsDialogWatch(const SettingsDialogWatch&) = delete;
    SettingsDialogWatch& operator=(const SettingsDialogWatch&) = delete;

    // Follows process `id`. False when it cannot be followed (it has ended or cannot be opened); true also when
    // it is followed already.
    bool Watch(DWORD id);
    // For the end message: lets go of every followed process that has ended; true when any had.
    bool Ended();
    [[nodiscard]] bool AnyOpen() const { return !followed_.empty(); }

private:
    struct Followed {
        win32::KernelHandle process;
        // Declared after the process: unregistered before the handle it waits on is closed.
        win32::RegisteredWait wait;
    };
    static void CALLBACK OnEnded(void* self, BOOLEAN timedOut);

    HWND notify_;
    UINT endMessage_;
    std::vector<std::unique_ptr<Followed>> followed_;
};

}  // namespace vistrel

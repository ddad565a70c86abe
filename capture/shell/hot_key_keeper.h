// The mode hotkey as the user meets it. While a settings dialog is open the capture program lets the hotkey go,
// so that the dialog's key field gets the combination; it takes it back when the last dialog ends, however it
// ends. A combination that another program holds is reported from the tray icon and tried again later.
#pragma once

#include <windows.h>

#include "capture/shell/hot_key_report.h"
#include "capture/shell/my_hot_key.h"
#include "capture/shell/settings_dialog_watch.h"

namespace vistrel {

class MyTaskTray;
class SettingsProgram;

class HotKeyKeeper {
public:
    // `target` gets WM_HOTKEY and, as `dialogEndedMessage`, the end of a followed settings dialog.
    HotKeyKeeper(HWND target, UINT dialogEndedMessage, SettingsView settings, const SettingsProgram& program);
    HotKeyKeeper(const HotKeyKeeper&) = delete;
    HotKeyKeeper& operator=(const HotKeyKeeper&) = delete;

    // Where the user is told about a combination that cannot be had; none while the icon is away.
    void ReportTo(MyTaskTray* tray) { tray_ = tray; }

    // Registers the hotkey anew with the current settings, unless a settings dialog is open (then it stays let
    // go), and tells the user when it cannot be had.
    void Take();
    // Tries once more when the last registration failed and no settings dialog is open.
    void Retry();
    void LetGo() const { hotKey_.Unregister(); }

    // A settings dialog announced its process `id`: the hotkey is let go until that process ends.
    void FollowDialog(DWORD id);
    // For `dialogEndedMessage`: takes the hotkey back once no followed dialog is open any more.
    void DialogEnded();

private:
    // The settings program started here runs, or a settings dialog has announced itself and not ended yet.
    [[nodiscard]] bool DialogOpen() const;

    SettingsView settings_;
    const SettingsProgram& program_;
    MyHotKey hotKey_;
    HotKeyReport report_;
    SettingsDialogWatch dialogs_;
    MyTaskTray* tray_ = nullptr;
};

}  // namespace vistrel

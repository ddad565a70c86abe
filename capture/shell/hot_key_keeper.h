// The mode hotkey as the user meets it. While a settings dialog is open the capture program lets the hotkey go,
// so that the dialog's key field gets the combination; it takes it back when the last dialog ends, however it
// ends. A combination that another program holds is reported from the tray icon and tried again later.
#pragma once

#include <windows.h>

namespace vistrel {

struct App;

// The settings program started here runs, or a settings dialog has announced itself and not ended yet.
[[nodiscard]] bool SettingsDialogOpen(const App& app);

// Registers the hotkey anew with the current settings, unless a settings dialog is open (then it stays let go),
// and tells the user when it cannot be had.
void TakeHotKey(App& app);

// Tries once more when the last registration failed and no settings dialog is open.
void RetryHotKey(App& app);

// Start-up: the main window hears the dialogs' announcement, also from a settings program with fewer rights.
void ListenForSettingsDialogs(App& app);

// A settings dialog announced its process `id`: the hotkey is let go until that process ends.
void FollowSettingsDialog(App& app, DWORD id);

}  // namespace vistrel

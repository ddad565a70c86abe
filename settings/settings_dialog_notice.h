// How a running capture program learns that a settings dialog has opened: a registered message sent to its main
// window with the dialog's process identifier. The capture program lets the mode hotkey go until that process has
// ended, so that the dialog's key field gets the combination and Apply can tell whether another program holds it.
#pragma once

#include <windows.h>

namespace vistrel {

// The message's identifier, the same in every program of the session. wParam: the process identifier.
[[nodiscard]] UINT SettingsDialogOpenMessage();

// Tells the running capture program that this process shows a settings dialog, and waits a moment for it to let
// the hotkey go. False when none runs or it did not answer.
bool AnnounceSettingsDialog();

}  // namespace vistrel

// How a running capture program learns that the settings program has saved the settings file: a registered
// message posted to the capture program's main window, which is found by its class (one copy runs per desktop).
// The message carries nothing. The file holds the settings, so whoever sends it can cause no more than a reload.
#pragma once

#include <windows.h>

namespace vistrel {

// The window class of the capture program's hidden main window.
inline constexpr wchar_t kCaptureMainClass[] = L"VistrelMain";

// The message's identifier, the same in every program of the session.
[[nodiscard]] UINT SettingsSavedMessage();

// Posts the message to the running capture program. False when none runs or the post failed.
bool PostSettingsSaved();

}  // namespace vistrel

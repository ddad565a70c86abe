// Command identifiers and message numbers that reach the overlay window.
#pragma once

namespace vistrel {

// Accelerator commands: 2000 to 2011 save (even: selection, odd: whole screen).
inline constexpr int kCmdSaveFirst = 2000;
inline constexpr int kCmdSaveLast = 2011;
inline constexpr int kCmdOpenDir = 2012;
inline constexpr int kCmdPrevWindow = 2013;
inline constexpr int kCmdNextWindow = 2014;

inline constexpr int kHotKeyId = 1000;                         // WM_HOTKEY identifier of the mode hotkey
inline constexpr unsigned kTrayCallback = 500;                 // window message of the tray icon's mouse events
inline constexpr unsigned kSettingsProgramEnded = 0x8000 + 1;  // WM_APP + 1: the settings program has ended

}  // namespace vistrel

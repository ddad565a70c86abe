// How a test asks MenuProbe.dll, loaded into the program under test by a hook, for the menu a popup-menu window
// shows. A menu handle cannot be read from another process under Wine, so the probe reads it in its own process.
//
// The test creates a shared section named kMenuProbeSection + its process id, then sends the registered message
// kMenuProbeMessage to the popup window (class "#32768") with its process id as wParam. The probe's hook sees the
// message before the window does and writes the menu into the section as UTF-16 text, ended by a zero:
//   "menu\n", then one line per item, depth-first (a submenu's items follow its popup item):
//   depth \t position \t id \t fType \t fState \t has submenu (0/1) \t left \t top \t right \t bottom \t text \n
// The rectangle is the item's place on the screen for the items of the shown menu (depth 0), zero below that.
#pragma once

#include <cstddef>

namespace e2e {

inline constexpr wchar_t kMenuProbeMessage[] = L"VistrelTestMenuProbe";
inline constexpr wchar_t kMenuProbeSection[] = L"Local\\VistrelTestMenuProbe-";
inline constexpr std::size_t kMenuProbeSectionBytes = 1 << 20;
inline constexpr char kMenuProbeHookName[] = "MenuProbeHook";
inline constexpr wchar_t kMenuProbeDll[] = L"MenuProbe.dll";

}  // namespace e2e

// A key combination as the hot-key control shows it, for messages that name a combination: "Ctrl + Shift + E".
#pragma once

#include <cstdint>
#include <string>

namespace vistrel {

// The held modifiers of `hotKeyFlags` (hot-key control flags) in the control's order Ctrl, Shift, Alt, then
// `keyName`, joined by " + ". The modifiers go by the names on the keys, whatever the keyboard layout calls them
// (Wine's calls Ctrl "Control"). The extended-key flag names no key.
[[nodiscard]] std::wstring JoinKeyNames(std::uint8_t hotKeyFlags, const std::wstring& keyName);

#ifdef _WIN32
// The combination of virtual key `key` and `hotKeyFlags`, the key named by the current keyboard layout.
[[nodiscard]] std::wstring KeyCombinationText(std::uint8_t key, std::uint8_t hotKeyFlags);
#endif

}  // namespace vistrel

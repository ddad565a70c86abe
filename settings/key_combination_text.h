// A key combination as the hot-key control shows it, for messages that name a combination: "Ctrl + Shift + E".
#pragma once

#include <cstdint>
#include <string>

namespace vistrel {

// The names the keyboard layout gives to the keys of a combination.
struct KeyNames {
    std::wstring control;
    std::wstring shift;
    std::wstring alt;
    std::wstring key;
};

// The held modifiers of `hotKeyFlags` (hot-key control flags) in the control's order Ctrl, Shift, Alt, then the
// key, joined by " + ". The extended-key flag names no key.
[[nodiscard]] std::wstring JoinKeyNames(std::uint8_t hotKeyFlags, const KeyNames& names);

#ifdef _WIN32
// The combination of virtual key `key` and `hotKeyFlags` with the names of the current keyboard layout.
[[nodiscard]] std::wstring KeyCombinationText(std::uint8_t key, std::uint8_t hotKeyFlags);
#endif

}  // namespace vistrel

// The encodings of a key assignment and the conversions between them:
//   the settings file's key character (one character whose code is a virtual-key code),
//   RegisterHotKey modifiers ("idx": MOD_ALT 1, MOD_CONTROL 2, MOD_SHIFT 4, MOD_WIN 8),
//   accelerator flags ("virt": FVIRTKEY 1, FSHIFT 4, FCONTROL 8, FALT 16),
//   the hot-key control's flags (HOTKEYF_SHIFT 1, HOTKEYF_CONTROL 2, HOTKEYF_ALT 4, HOTKEYF_EXT 8)
//   and the hot-key control's value (flags in the high byte, key in the low byte).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vistrel {

namespace modifier {
inline constexpr std::uint8_t kAlt = 1, kControl = 2, kShift = 4, kWin = 8;
}
namespace accel_flag {
inline constexpr std::uint8_t kVirtKey = 1, kShift = 4, kControl = 8, kAlt = 16;
}
namespace hotkey_flag {
inline constexpr std::uint8_t kShift = 1, kControl = 2, kAlt = 4, kExt = 8;
}

// A stored key character: its code is the first character's code. Codes above
// 255 cannot be a virtual-key code and mean "no key" (an empty value too).
[[nodiscard]] constexpr std::uint8_t KeyCodeFromText(std::wstring_view text) {
    if (text.empty() || static_cast<unsigned>(text[0]) > 0xFF) return 0;
    return static_cast<std::uint8_t>(text[0]);
}

// The text that reads back as the code: code 0 is the empty text; any other code is the character
// U+0001..U+00FF of that code. Blanks and control characters are quoted: the private-profile functions
// trim them on reading and remove a pair of enclosing quotes. Line breaks cannot be stored at all.
[[nodiscard]] std::wstring KeyTextFromCode(std::uint8_t code);

// RegisterHotKey modifiers <-> hot-key control flags. Only Alt, Ctrl and Shift have a flag; the
// Windows key and the extended-key flag have no counterpart and are dropped.
[[nodiscard]] std::uint8_t HotKeyFlagsFromModifiers(std::uint8_t modifiers);
[[nodiscard]] std::uint8_t ModifiersFromHotKeyFlags(std::uint8_t flags);

// Accelerator flags <-> hot-key control flags; FVIRTKEY is dropped one way and added the other.
[[nodiscard]] std::uint8_t HotKeyFlagsFromVirt(std::uint8_t virt);
[[nodiscard]] std::uint8_t VirtFromHotKeyFlags(std::uint8_t flags);

// The hot-key control's 16-bit value (HKM_GETHOTKEY / HKM_SETHOTKEY).
[[nodiscard]] constexpr std::uint16_t HotKeyValue(std::uint8_t key, std::uint8_t flags) {
    return static_cast<std::uint16_t>(flags << 8 | key);
}
[[nodiscard]] constexpr std::uint8_t HotKeyValueKey(std::uint16_t value) {
    return value & 0xFF;
}
[[nodiscard]] constexpr std::uint8_t HotKeyValueFlags(std::uint16_t value) {
    return value >> 8;
}

}  // namespace vistrel

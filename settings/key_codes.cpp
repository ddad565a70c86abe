/*
 * Converts key codes to stored text and translates modifier bits between the hot-key control's
 * flags and two other encodings. Each pair of encodings has one table that is read in both
 * directions, and a bit without a row in it is dropped.
 */
#include "settings/key_codes.h"

#include "settings/profile_text.h"

namespace vistrel {

namespace {

struct FlagPair {
    std::uint8_t from, to;
};

template <std::size_t N>
std::uint8_t MapFlags(std::uint8_t value, const FlagPair (&pairs)[N], bool reverse) {
    std::uint8_t out = 0;
    for (const FlagPair& p : pairs)
        if (value & (reverse ? p.to : p.from)) out |= reverse ? p.from : p.to;
    return out;
}

constexpr FlagPair kModifierToHotKey[] = {
    {modifier::kAlt, hotkey_flag::kAlt},
    {modifier::kControl, hotkey_flag::kControl},
    {modifier::kShift, hotkey_flag::kShift},
};

constexpr FlagPair kVirtToHotKey[] = {
    {accel_flag::kAlt, hotkey_flag::kAlt},
    {accel_flag::kControl, hotkey_flag::kControl},
    {accel_flag::kShift, hotkey_flag::kShift},
};

}  // namespace

std::wstring KeyTextFromCode(std::uint8_t code) {
    if (code == 0) return {};
    return ProfileValueText(std::wstring(1, static_cast<wchar_t>(code)));
}

std::uint8_t HotKeyFlagsFromModifiers(std::uint8_t modifiers) {
    return MapFlags(modifiers, kModifierToHotKey, false);
}
std::uint8_t ModifiersFromHotKeyFlags(std::uint8_t flags) {
    return MapFlags(flags, kModifierToHotKey, true);
}
std::uint8_t HotKeyFlagsFromVirt(std::uint8_t virt) {
    return MapFlags(virt, kVirtToHotKey, false);
}
std::uint8_t VirtFromHotKeyFlags(std::uint8_t flags) {
    // Flags 5 (Shift 1, Alt 4) map back to 4 | 16 = 20, and the virtual-key bit makes it 21.
    return static_cast<std::uint8_t>(accel_flag::kVirtKey | MapFlags(flags, kVirtToHotKey, true));
}

}  // namespace vistrel

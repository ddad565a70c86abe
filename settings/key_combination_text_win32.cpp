#include <windows.h>

#include "settings/key_codes.h"
#include "settings/key_combination_text.h"

namespace vistrel {

namespace {

// The layout's name of a key, found as the hot-key control finds it: by the key's scan code.
std::wstring KeyName(std::uint8_t virtualKey, bool extended) {
    LONG scan = static_cast<LONG>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC)) << 16;
    if (extended) scan |= 1 << 24;
    wchar_t name[64] = {};
    if (GetKeyNameTextW(scan, name, 64) > 0) return name;
    // A key the layout has no name for still shows as something the user can find.
    wchar_t code[8];
    wsprintfW(code, L"0x%02X", virtualKey);
    return code;
}

}  // namespace

std::wstring KeyCombinationText(std::uint8_t key, std::uint8_t hotKeyFlags) {
    return JoinKeyNames(hotKeyFlags, KeyName(key, (hotKeyFlags & hotkey_flag::kExt) != 0));
}

}  // namespace vistrel

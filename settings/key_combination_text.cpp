/*
 * Appends each held modifier together with its own " + ", so flags of 0 leave just the key name.
 */
#include "settings/key_combination_text.h"

#include "settings/key_codes.h"

namespace vistrel {

std::wstring JoinKeyNames(std::uint8_t hotKeyFlags, const std::wstring& keyName) {
    std::wstring text;
    if (hotKeyFlags & hotkey_flag::kControl) text += L"Ctrl + ";
    if (hotKeyFlags & hotkey_flag::kShift) text += L"Shift + ";
    if (hotKeyFlags & hotkey_flag::kAlt) text += L"Alt + ";
    return text + keyName;
}

}  // namespace vistrel

#include "settings/key_combination_text.h"

#include "settings/key_codes.h"

namespace vistrel {

std::wstring JoinKeyNames(std::uint8_t hotKeyFlags, const KeyNames& names) {
    std::wstring text;
    const auto add = [&text](const std::wstring& name) {
        if (!text.empty()) text += L" + ";
        text += name;
    };
    if (hotKeyFlags & hotkey_flag::kControl) add(names.control);
    if (hotKeyFlags & hotkey_flag::kShift) add(names.shift);
    if (hotKeyFlags & hotkey_flag::kAlt) add(names.alt);
    add(names.key);
    return text;
}

}  // namespace vistrel

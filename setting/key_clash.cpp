/*
 * Compares hot-key control values by key and stored modifiers to find two fields that share a
 * combination, and builds the messages for a clash or a taken hotkey.
 */
#include "setting/key_clash.h"

#include "setting/resources/resource_ids.h"
#include "settings/key_codes.h"

namespace vistrel {

bool SameKeyCombination(std::uint16_t a, std::uint16_t b) {
    constexpr std::uint8_t kStored = hotkey_flag::kShift | hotkey_flag::kControl | hotkey_flag::kAlt;
    return HotKeyValueKey(a) == HotKeyValueKey(b) && (HotKeyValueFlags(a) & kStored) == (HotKeyValueFlags(b) & kStored);
}

std::optional<KeyClash> FindKeyClash(std::span<const std::uint16_t> hotKeyValues) {
    // The later field drives the outer loop: if fields 0 and 3 match and fields 1 and 2 match, the
    // result is {1, 2}.
    for (std::size_t second = 1; second < hotKeyValues.size(); ++second) {
        // Testing only the later field is enough, since an empty earlier one has key 0 and cannot
        // equal a nonzero key.
        if (HotKeyValueKey(hotKeyValues[second]) == 0) continue;
        for (std::size_t first = 0; first < second; ++first)
            if (SameKeyCombination(hotKeyValues[first], hotKeyValues[second])) return KeyClash{first, second};
    }
    return std::nullopt;
}

dialog::UiMessage KeyClashMessage(std::wstring_view first, std::wstring_view second, std::wstring_view combination) {
    return {IDS_KEY_CLASH, {std::wstring(first), std::wstring(second), std::wstring(combination)}};
}

dialog::UiMessage HotKeyTakenMessage(std::wstring_view combination) {
    return {IDS_HOTKEY_TAKEN, {std::wstring(combination)}};
}

}  // namespace vistrel

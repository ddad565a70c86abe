#include "setting/key_assignment_check.h"

#include <windows.h>

#include "setting/edited_settings.h"
#include "setting/key_clash.h"
#include "settings/key_codes.h"
#include "settings/key_combination_text.h"
#include "win32/ui_language.h"

namespace vistrel {

namespace {

// Whether another program holds the combination: this thread tries to register it and lets it go at once. The
// capture program lets its own hotkey go while a settings dialog is open, so it does not count.
bool HeldElsewhere(std::uint16_t value) {
    constexpr int kProbeId = 0x0ABC;  // any identifier of the range a thread may use
    if (!RegisterHotKey(nullptr, kProbeId, ModifiersFromHotKeyFlags(HotKeyValueFlags(value)), HotKeyValueKey(value)))
        return true;
    UnregisterHotKey(nullptr, kProbeId);
    return false;
}

std::wstring CombinationOf(std::uint16_t value) {
    return KeyCombinationText(HotKeyValueKey(value), HotKeyValueFlags(value));
}

}  // namespace

std::optional<ValidationFailure> CheckKeyAssignments(std::span<const std::uint16_t> hotKeyValues,
                                                     std::uint16_t savedMode) {
    if (const auto clash = FindKeyClash(hotKeyValues)) {
        return ValidationFailure{ApplyField::kKey, clash->second,
                                 KeyClashMessage(win32::UiText(KeyFieldAt(clash->first).nameId),
                                                 win32::UiText(KeyFieldAt(clash->second).nameId),
                                                 CombinationOf(hotKeyValues[clash->second]))};
    }
    if (hotKeyValues.empty()) return std::nullopt;
    const std::uint16_t mode = hotKeyValues[0];
    if (HotKeyValueKey(mode) != 0 && !SameKeyCombination(mode, savedMode) && HeldElsewhere(mode))
        return ValidationFailure{ApplyField::kKey, 0, HotKeyTakenMessage(CombinationOf(mode))};
    return std::nullopt;
}

}  // namespace vistrel

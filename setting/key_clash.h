// Two key fields with one combination make one command unreachable: the mode hotkey is system-wide and comes
// before any accelerator, and of two equal accelerators only the first acts. So no two of the fourteen key fields
// may hold the same combination.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "dialog/ui_message.h"

namespace vistrel {

struct KeyClash {
    std::size_t first;   // the earlier field
    std::size_t second;  // the later field, the one to change
};

// Whether two hot-key control values act as one combination in the capture program: the same key with the same
// Shift, Ctrl and Alt (the extended-key flag is not stored).
[[nodiscard]] bool SameKeyCombination(std::uint16_t a, std::uint16_t b);

// Fields compared with SameKeyCombination; an empty field (no key) clashes with nothing. `hotKeyValues`: the hot-key
// controls' values in field order. The clash whose later field comes first.
[[nodiscard]] std::optional<KeyClash> FindKeyClash(std::span<const std::uint16_t> hotKeyValues);

// The message for a clash of the fields named `first` and `second` on `combination`.
[[nodiscard]] dialog::UiMessage KeyClashMessage(std::wstring_view first, std::wstring_view second,
                                                std::wstring_view combination);

// The message for a mode hotkey that another program holds.
[[nodiscard]] dialog::UiMessage HotKeyTakenMessage(std::wstring_view combination);

}  // namespace vistrel

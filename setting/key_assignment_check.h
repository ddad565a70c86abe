// Apply's checks of the key fields against each other and against the other programs of the desktop.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "setting/apply_validation.h"

namespace vistrel {

// No two fields with one combination; and a mode hotkey that differs from `savedMode` (the mode field's value as
// last loaded or applied) must not be held by another program. `hotKeyValues`: the hot-key controls' values in
// field order, the mode hotkey first. The first failure, for the field to change.
[[nodiscard]] std::optional<ValidationFailure> CheckKeyAssignments(std::span<const std::uint16_t> hotKeyValues,
                                                                   std::uint16_t savedMode);

}  // namespace vistrel

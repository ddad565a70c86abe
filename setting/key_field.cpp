/*
 * Scans key codes in order and returns the index of the first that IsStorableKey refuses.
 */
#include "setting/key_field.h"

namespace vistrel {

std::optional<std::size_t> FirstUnstorableKey(std::span<const std::uint8_t> codes) {
    for (std::size_t i = 0; i < codes.size(); ++i)
        if (!IsStorableKey(codes[i])) return i;
    return std::nullopt;
}

}  // namespace vistrel

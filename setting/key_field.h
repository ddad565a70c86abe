// Keys that a key field may hold: only keys that the settings file can store and give back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace vistrel {

// A key is stored as the character of its code on a line of the settings file, so a line break cannot be
// stored: Enter (VK_RETURN, 0x0D) would end the line and come back as another key or none. 0x0A likewise.
[[nodiscard]] constexpr bool IsStorableKey(std::uint8_t code) {
    return code != 0x0D && code != 0x0A;
}

// Index of the first key code that cannot be stored, in the order given.
[[nodiscard]] std::optional<std::size_t> FirstUnstorableKey(std::span<const std::uint8_t> codes);

}  // namespace vistrel

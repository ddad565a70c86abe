// The fifteen accelerator entries of the capture program, from the settings.
#pragma once

#include <array>
#include <cstdint>

namespace vistrel {

struct AccelEntry {
    std::uint8_t virt;  // ACCEL fVirt, used as read
    std::uint16_t key;  // virtual-key code
    std::uint16_t command;
};

struct AccelKey;
inline constexpr int kAccelEntryCount = 15;

// In table order: 2000 to 2011 (save), 2012 (open folder), 2013 and 2014 (window list).
[[nodiscard]] std::array<AccelEntry, kAccelEntryCount> BuildAccelEntries(const AccelKey* keysInSettingOrder);

}  // namespace vistrel

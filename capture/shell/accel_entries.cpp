/*
 * Builds the accelerator entries in command order from keys stored in settings order. A slot's
 * position in the table decides its command: kAccelBmp at index 2 gets 2002, so reordering the
 * table reassigns keys.
 */
#include "capture/shell/accel_entries.h"

#include "capture/settings/my_setting.h"
#include "capture/resources/command_ids.h"

namespace vistrel {

std::array<AccelEntry, kAccelEntryCount> BuildAccelEntries(const AccelKey* keys) {
    // Settings slot of each command, in command order 2000..2014.
    static constexpr AccelSlot kSlots[kAccelEntryCount] = {
        kAccelSave,   kAccelSaveAll, kAccelBmp,     kAccelBmpAll,     kAccelJpg,
        kAccelJpgAll, kAccelGif,     kAccelGifAll,  kAccelPng,        kAccelPngAll,
        kAccelCopy,   kAccelCopyAll, kAccelOpenDir, kAccelWinSelPrev, kAccelWinSelNext,
    };
    std::array<AccelEntry, kAccelEntryCount> entries{};
    for (int i = 0; i < kAccelEntryCount; ++i) {
        // `keys` is indexed by slot, not by i, so it must reach the highest slot listed.
        const AccelKey& k = keys[kSlots[i]];
        entries[i] = {k.virt, k.key, static_cast<std::uint16_t>(IDM_ACCEL_SAVE_FIRST + i)};
    }
    return entries;
}

}  // namespace vistrel

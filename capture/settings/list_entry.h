// One entry added to the ratio or the fixed-size lists, as the file holds them, without unpairing them.
#pragma once

#include <optional>

#include "capture/settings/settings_view.h"
#include "settings/settings_store.h"

namespace vistrel {

using GroupLists = std::array<TextList, 3>;  // widths, heights, captions

// The group's lists with `entry` after the entries all three have; nothing when the group was cut on reading
// or a list would grow past what the file gives back.
[[nodiscard]] std::optional<GroupLists> WithEntry(const StoredSettings& values, ListGroup group,
                                                  const ListEntry& entry);

// Reads the group again from `store`, appends `entry` and writes the group's lists alone, in one change of the
// store. `values` keep the group as read when there is no room.
EntryAdded AddEntry(SettingsStore& store, StoredSettings& values, ListGroup group, const ListEntry& entry);

}  // namespace vistrel

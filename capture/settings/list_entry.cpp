/*
 * Appends one entry to the ratio or fixed-size group while keeping its three parallel lists in
 * step. WithEntry builds the grown lists as copies and gives nothing when they would not fit.
 * RoomForEntry wants only that verdict; AddEntry runs it on freshly read lists, within the same
 * store edit that writes them.
 */
#include "capture/settings/list_entry.h"

#include <utility>

#include "settings/settings_schema.h"

namespace vistrel {

namespace {

// The group's widths, heights and captions; `Values` is StoredSettings, const or not.
template <class Values>
auto ListsOf(Values& values, ListGroup group) {
    using List = decltype(&values.ratioH);
    // `List` follows the constness of `values`: WithEntry only reads through these pointers,
    // AddEntry assigns through them.
    if (group == ListGroup::kRatio) return std::array<List, 3>{&values.ratioH, &values.ratioV, &values.ratioC};
    return std::array<List, 3>{&values.fixSizeH, &values.fixSizeV, &values.fixSizeC};
}

}  // namespace

std::optional<GroupLists> WithEntry(const StoredSettings& values, ListGroup group, const ListEntry& entry) {
    if (!values.GroupWhole(group)) return std::nullopt;
    const auto lists = ListsOf(values, group);
    // A hand-edited file may hold lists of unequal length: only the positions all three have are kept.
    const std::size_t n = CommonLength({lists[0], lists[1], lists[2]});
    GroupLists out;
    const std::wstring* added[3] = {&entry.width, &entry.height, &entry.caption};
    for (std::size_t i = 0; i < out.size(); ++i) {
        // With 4 widths, 3 heights and 5 captions n is 3, so the new entry lands at index 3 of
        // each list.
        out[i].assign(lists[i]->begin(), lists[i]->begin() + static_cast<std::ptrdiff_t>(n));
        out[i].push_back(*added[i]);
        if (!FitsListLimit(out[i])) return std::nullopt;
    }
    return out;
}

bool SettingsView::RoomForEntry(ListGroup group, const ListEntry& entry) const {
    return WithEntry(*v_, group, entry).has_value();
}

EntryAdded AddEntry(SettingsStore& store, StoredSettings& values, ListGroup group, const ListEntry& entry) {
    // Turns false only when WithEntry refuses, which tells a full group from a failed write.
    bool room = true;
    const bool written = store.Edit([&](SettingsStore& file) {
        ReadGroup(file, values, group, kListLimit);
        std::optional<GroupLists> lists = WithEntry(values, group, entry);
        room = lists.has_value();
        if (!room) return false;
        const auto target = ListsOf(values, group);
        for (std::size_t i = 0; i < target.size(); ++i) *target[i] = std::move((*lists)[i]);
        return WriteGroup(file, values, group);
    });
    if (written) return EntryAdded::kAdded;
    return room ? EntryAdded::kNotWritten : EntryAdded::kNoRoom;
}

}  // namespace vistrel

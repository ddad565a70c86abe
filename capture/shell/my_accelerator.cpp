/*
 * Turns the accelerator settings into a system table.
 */
#include "capture/shell/my_accelerator.h"

#include "capture/trace/trace_log.h"
#include "capture/shell/accel_entries.h"

namespace vistrel {

bool MyAccelerator::Build(SettingsView settings) {
    return Caught([&] {
        // The old table goes first, so an exception further down leaves a null handle, and handles
        // fetched earlier are no longer valid.
        table_.reset();
        ACCEL accel[kAccelEntryCount];
        const auto entries = BuildAccelEntries(settings.accel().data());
        for (int i = 0; i < kAccelEntryCount; ++i) accel[i] = {entries[i].virt, entries[i].key, entries[i].command};
        table_.reset(CreateAcceleratorTableW(accel, kAccelEntryCount));
        return true;
    });
}

}  // namespace vistrel

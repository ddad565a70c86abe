// The accelerator table that the message loop translates for the overlay window.
#pragma once

#include <windows.h>

#include "capture/settings/settings_view.h"
#include "win32/scoped.h"

namespace vistrel {

class MyAccelerator {
public:
    // Builds the table anew from the settings. A table the system refuses
    // leaves a null handle, which translates nothing; only an exception fails.
    [[nodiscard]] bool Build(SettingsView settings);
    [[nodiscard]] HACCEL Handle() const { return table_.get(); }

private:
    win32::AcceleratorTable table_;
};

}  // namespace vistrel

// The accelerator table that the message loop translates for the overlay window.
#pragma once

#include <windows.h>

#include "win32/scoped.h"

namespace vistrel {

class MySetting;

class MyAccelerator {
public:
    // Builds the table anew from the settings. A table the system refuses
    // leaves a null handle, which translates nothing; only an exception fails.
    [[nodiscard]] bool Build(const MySetting& setting);
    [[nodiscard]] HACCEL Handle() const { return table_.get(); }

private:
    win32::AcceleratorTable table_;
};

}  // namespace vistrel

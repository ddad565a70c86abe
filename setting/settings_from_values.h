// What Apply stores from the dialog's exchanged values: the format bits, the size mode, the numbers, the colour
// depths by item, the check boxes as 0 or 1 and the slider positions (the numbers beside them only mirror them).
// Hot keys, colours, the colour check boxes and the lists are not exchanged values; the dialog stores them itself.
#pragma once

#include "setting/setting_values.h"
#include "settings/stored_settings.h"

namespace vistrel {

// The stored colour depth of a colour list's item: 32, 24, 16, 8, or 0 for no item.
[[nodiscard]] int ColorDepthOfItem(int item);

void CopyValuesIntoSettings(const SettingValues& values, StoredSettings& settings);

}  // namespace vistrel

// What Apply stores from the dialog's exchanged values: the key fields as key and modifiers, the format bits, the
// size mode, the numbers, the colour depths by item, the check boxes as 0 or 1, the colours and the slider positions
// (the numbers beside them only mirror them). The lists are not exchanged values; the dialog stores them itself.
#pragma once

#include "setting/setting_values.h"
#include "settings/stored_settings.h"

namespace vistrel {

// The stored colour depth of a colour list's item: 32, 24, 16, 8, or 0 for no item.
[[nodiscard]] int ColorDepthOfItem(int item);

void CopyValuesIntoSettings(const SettingValues& values, StoredSettings& settings);

}  // namespace vistrel

// What the settings dialog's exchanged controls show for the settings as stored: key fields from a key and its
// modifiers, format check boxes from the format bits, the size radio group and long-side box from the size mode, colour
// lists by item, check states, slider positions and numbers, texts. The three lists start on their new-entry row with
// empty entry fields.
#pragma once

#include "setting/setting_values.h"
#include "settings/stored_settings.h"

namespace vistrel {

// The item of a colour list ("32ビット", "24ビット", "16ビット", "8ビット") for a stored colour depth; any value
// other than 24, 16 or 8 shows as 32 bits.
[[nodiscard]] int ColorDepthItem(int colorCount);

// `startWithSystem` is not a setting: it stays 0 here.
[[nodiscard]] SettingValues ValuesFromSettings(const StoredSettings& settings);

}  // namespace vistrel

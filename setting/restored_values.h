// What the restore-defaults button puts into the exchanged values: the settings' defaults, except the clipboard
// box, the startup box and the size group (last loaded or applied), and the entry fields of the lists, which the
// list editors set. The save folder has no backslash at its end.
#pragma once

#include <string>

#include "setting/setting_values.h"
#include "settings/stored_settings.h"

namespace vistrel {

[[nodiscard]] SettingValues RestoredValues(const SettingValues& current, const StoredSettings& lastSaved,
                                           const std::wstring& documentsFolder);

}  // namespace vistrel

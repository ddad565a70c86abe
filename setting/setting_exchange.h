// The exchange table of the settings dialog: which control shows which value, in exchange order, with the
// checks a take applies.
#pragma once

#include "dialog/exchange_table.h"
#include "setting/setting_values.h"

namespace vistrel {

// The table binds the members of `values`, which must outlive it.
[[nodiscard]] dialog::ExchangeTable MakeSettingExchange(SettingValues& values);

}  // namespace vistrel

// The text of a message in the interface language.
#pragma once

#include <string>

#include "dialog/ui_message.h"

namespace vistrel::dialog {

[[nodiscard]] std::wstring UiMessageText(const UiMessage& message);

}  // namespace vistrel::dialog

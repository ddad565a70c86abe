// The messages a failed take of the dialog data exchange shows.
#pragma once

#include <string>

#include "dialog/ui_message.h"

namespace vistrel::dialog {

[[nodiscard]] UiMessage NotAnIntegerMessage();
[[nodiscard]] UiMessage IntegerRangeMessage(int min, int max);
[[nodiscard]] UiMessage TextLengthMessage(int maxChars);

}  // namespace vistrel::dialog

// The messages a failed take of the dialog data exchange shows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dialog/ui_message.h"

namespace vistrel::dialog {

// `pattern` with every "%1", "%2", ... replaced by the argument of that number; other text is kept as it is.
[[nodiscard]] std::wstring FillPlaceholders(std::wstring_view pattern, const std::vector<std::wstring>& arguments);

[[nodiscard]] UiMessage NotAnIntegerMessage();
[[nodiscard]] UiMessage IntegerRangeMessage(int min, int max);
[[nodiscard]] UiMessage TextLengthMessage(int maxChars);

}  // namespace vistrel::dialog

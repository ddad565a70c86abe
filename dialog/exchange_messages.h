// The texts a failed take of the dialog data exchange shows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vistrel::dialog {

// `pattern` with every "%1", "%2", ... replaced by the argument of that number; other text is kept as it is.
[[nodiscard]] std::wstring FillPlaceholders(std::wstring_view pattern, const std::vector<std::wstring>& arguments);

[[nodiscard]] std::wstring NotAnIntegerMessage();
[[nodiscard]] std::wstring IntegerRangeMessage(int min, int max);
[[nodiscard]] std::wstring TextLengthMessage(int maxChars);

}  // namespace vistrel::dialog

// The texts a failed take of the dialog data exchange shows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dialog {

// `pattern` with every "%1", "%2", ... replaced by the argument of that number; other text is kept as it is.
[[nodiscard]] std::wstring fill_placeholders(std::wstring_view pattern, const std::vector<std::wstring>& arguments);

[[nodiscard]] std::wstring not_an_integer_message();
[[nodiscard]] std::wstring integer_range_message(int min, int max);
[[nodiscard]] std::wstring text_length_message(int max_chars);

}  // namespace dialog

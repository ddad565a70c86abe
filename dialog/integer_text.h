// Integer fields of a dialog: what a typed text means as a number, and the text a number is shown as.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vistrel::dialog {

// Blanks, an optional sign, decimal digits and blanks again. Anything else, an empty field and a number beyond
// the range of int give nullopt.
[[nodiscard]] std::optional<int> ParseInteger(std::wstring_view text);

// Decimal, with a minus sign where negative.
[[nodiscard]] std::wstring FormatInteger(int value);

}  // namespace vistrel::dialog

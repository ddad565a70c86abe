// How a value stands in the settings file so that the private-profile reader gives it back unchanged. The
// reader trims blanks and control characters around a value and removes one pair of enclosing quotes (double
// or single); a value that would lose something to either is written inside double quotes.
#pragma once

#include <string>
#include <string_view>

namespace vistrel {

[[nodiscard]] std::wstring ProfileValueText(std::wstring_view value);

}  // namespace vistrel

// Trace log line format: local time, ten spaces, the text, CR LF.
#pragma once

#include <string>
#include <string_view>

namespace vistrel {

struct TraceTime {
    int year, month, day, hour, minute, second;
};

[[nodiscard]] std::string FormatTraceLine(const TraceTime& t, std::string_view text);

// Cuts a code-page-932 text to at most maxBytes without splitting a
// double-byte character.
[[nodiscard]] std::string CutCp932(std::string text, std::size_t maxBytes);

}  // namespace vistrel

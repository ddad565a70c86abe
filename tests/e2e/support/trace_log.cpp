/*
 * Splits the program's log into lines and strips the fixed-width time stamp from each.
 */
#include "trace_log.h"

#include <string_view>

namespace e2e {

std::vector<std::string> TraceTexts(const fs::path& log) {
    // "YYYY/MM/DD hh:mm:ss", ten spaces, the text, CR LF.
    constexpr std::size_t kPrefix = 19 + 10;
    std::vector<std::string> texts;
    const std::string bytes = ReadWholeFile(log).value_or("");
    std::string_view rest = bytes;
    while (!rest.empty()) {
        const std::size_t end = rest.find("\r\n");
        const std::string_view line = rest.substr(0, end);
        // A line of 29 bytes or fewer still adds an empty text, so indexes match the log's lines.
        texts.emplace_back(line.size() > kPrefix ? line.substr(kPrefix) : std::string_view());
        // The last line may lack its CR LF.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 2);
    }
    return texts;
}

}  // namespace e2e

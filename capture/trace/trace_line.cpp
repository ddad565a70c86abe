/*
 * Formats trace lines and cuts code-page-932 text by bytes.
 */
#include "capture/trace/trace_line.h"

#include <algorithm>
#include <cstdio>

namespace vistrel {

std::string FormatTraceLine(const TraceTime& t, std::string_view text) {
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d/%02d/%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    std::string line = stamp;
    line += "          ";
    line += text;
    line += "\r\n";
    return line;
}

std::string CutCp932(std::string text, std::size_t maxBytes) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        // These lead bytes start a two-byte character. With maxBytes 2, the bytes 41 82 A0 are cut
        // to 41, since the pair would need 3.
        bool doubleByte = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
        std::size_t len = doubleByte ? 2 : 1;
        if (i + len > maxBytes) break;
        i += len;
    }
    // A text ending in a lone lead byte takes i one past the end; the minimum keeps resize from
    // adding a null.
    text.resize(std::min(i, text.size()));
    return text;
}

}  // namespace vistrel

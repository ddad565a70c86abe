// The help pages against the settings program they describe: the table of name template commands is the settings
// program's command list, and the page of the settings program has a section for each of its tabs, in tab order.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "setting/dialog_pages.h"
#include "setting/name_examples.h"

namespace {

// Encodes code points up to U+FFFF in one, two or three bytes, and expects text without surrogate
// pairs. U+3010, for example, becomes E3 80 90, the bytes that open a heading in the command list.
std::string Utf8(std::wstring_view text) {
    std::string out;
    for (const wchar_t wc : text) {
        const auto c = static_cast<char32_t>(wc);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// A file that cannot be opened gives an empty string and no error, so the callers have to check
// what they get. Binary mode keeps the bytes as they are stored.
std::string ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Works on UTF-8, where the ideographic space takes three bytes and has to be removed as a unit.
// The passes repeat until one finds nothing, because mixed blanks can hide each other: in a tab
// followed by a space, the space comes off only in the second pass.
std::string Trim(std::string_view s) {
    const std::string_view kIdeographicSpace = "\xE3\x80\x80";
    for (bool more = true; more;) {
        more = false;
        for (const std::string_view blank : {std::string_view(" "), std::string_view("\t"), kIdeographicSpace}) {
            if (s.starts_with(blank)) s.remove_prefix(blank.size()), more = true;
            if (s.ends_with(blank)) s.remove_suffix(blank.size()), more = true;
        }
    }
    return std::string(s);
}

// The ampersand comes last. Replaced first, it would turn "&amp;lt;" into "&lt;" and then into
// "<", although the page means the text "&lt;".
std::string Unescape(std::string s) {
    for (const auto& [entity, character] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}}) {
        // Ends because each replacement makes the text shorter.
        for (std::size_t at; (at = s.find(entity)) != std::string::npos;)
            s.replace(at, std::string_view(entity).size(), character);
    }
    return s;
}

// A titled part of the command list: rows of command and meaning, or a row of characters.
struct Section {
    std::string heading;
    std::vector<std::pair<std::string, std::string>> rows;
    std::vector<std::string> characters;
    // Compares heading, rows and characters together, which lets the test of the first page check
    // a section with a single EXPECT_EQ.
    bool operator==(const Section&) const = default;
};

// GoogleTest calls this through argument-dependent lookup, so it has to stay in the namespace of
// Section.
void PrintTo(const Section& s, std::ostream* os) {
    *os << "[" << s.heading << "]";
    for (const auto& [command, meaning] : s.rows) *os << " " << command << "=" << meaning;
    for (const auto& c : s.characters) *os << " '" << c << "'";
}

// The list as the settings program's message box shows it: "【heading】：" lines, "command：meaning" lines and one
// line of characters separated by ideographic spaces.
std::vector<Section> SectionsOfCommandList() {
    const std::string text = Utf8(vistrel::kCommandListText);
    // The full-width colon and the ideographic space in UTF-8, three bytes each; the offsets below
    // use their size().
    const std::string colon = "\xEF\xBC\x9A", space = "\xE3\x80\x80";
    std::vector<Section> sections;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        line = Trim(line);
        if (line.empty()) continue;
        // Has to be tested before the colon, since a heading line ends in one too and would
        // otherwise be taken for a row.
        if (line.starts_with("\xE3\x80\x90")) {                 // 【
            const std::size_t end = line.find("\xE3\x80\x91");  // 】
            // Skips the three bytes of the opening bracket, and takes them off the length as well.
            sections.push_back({line.substr(3, end - 3), {}, {}});
        } else if (const std::size_t at = line.find(colon); at != std::string::npos) {
            // Splits at the first colon, so a meaning may contain more of them. Like the character
            // line below, it needs a heading to have come before, as back() on an empty vector is
            // undefined.
            sections.back().rows.emplace_back(Trim(line.substr(0, at)), Trim(line.substr(at + colon.size())));
        } else {
            for (std::size_t start = 0; start < line.size();) {
                const std::size_t end = std::min(line.find(space, start), line.size());
                // Two separators in a row leave an empty piece, which is dropped.
                if (end > start) sections.back().characters.push_back(line.substr(start, end - start));
                start = end + space.size();
            }
        }
    }
    return sections;
}

// The text between `open` and `close` from `at` on; advances `at` past it. Empty and `at` at npos when none.
std::string Between(const std::string& html, std::string_view open, std::string_view close, std::size_t& at) {
    const std::size_t begin = html.find(open, at);
    // Without an opening mark the second search is skipped and end becomes npos too, so the one
    // test below covers both marks.
    const std::size_t end = begin == std::string::npos ? begin : html.find(close, begin + open.size());
    if (end == std::string::npos) {
        at = std::string::npos;
        return {};
    }
    at = end + close.size();
    return html.substr(begin + open.size(), end - begin - open.size());
}

// Every <h2> section of a page with the command rows and the character line it holds.
std::vector<Section> SectionsOfPage(const std::string& html) {
    std::vector<Section> sections;
    std::size_t at = 0;
    // Between sets `at` to npos when there is no further heading, and that ends the loop; a page
    // without any gives an empty list.
    for (std::string heading = Between(html, "<h2>", "</h2>", at); at != std::string::npos;) {
        const std::size_t next = html.find("<h2>", at);
        // Cutting the body off at the next heading keeps the searches below from running on into
        // the rows of a later section.
        const std::string body = html.substr(at, next == std::string::npos ? std::string::npos : next - at);
        Section section{Unescape(heading), {}, {}};
        std::size_t in = 0;
        while (true) {
            const std::string row = Between(body, "<tr><td><code>", "</td></tr>", in);
            if (in == std::string::npos) break;
            const std::size_t split = row.find("</code></td><td>");
            if (split == std::string::npos) break;
            // 16 is the length of "</code></td><td>", the mark between command and meaning.
            section.rows.emplace_back(Unescape(row.substr(0, split)), Unescape(row.substr(split + 16)));
        }
        in = 0;
        const std::string line = Between(body, "<p><code>", "</code></p>", in);
        // An empty line means the section has no characters, and the loop is not entered. For the
        // last character no mark is found, and npos both takes the rest of the line and ends the
        // loop.
        for (std::size_t c = 0; !line.empty() && c != std::string::npos;) {
            const std::size_t end = line.find("</code> <code>", c);
            section.characters.push_back(Unescape(line.substr(c, end == std::string::npos ? end : end - c)));
            // 14 is the length of "</code> <code>".
            c = end == std::string::npos ? end : end + 14;
        }
        sections.push_back(std::move(section));
        at = next;
        if (at != std::string::npos) heading = Between(html, "<h2>", "</h2>", at);
    }
    return sections;
}

TEST(HelpPages, NameTemplatePageHoldsTheCommandListOfTheSettingsProgram) {
    const std::vector<Section> list = SectionsOfCommandList();
    // The two assertions guard the indexing: list[2] exists only when the list was split into
    // three sections.
    ASSERT_EQ(list.size(), 3u);
    ASSERT_EQ(list[2].characters.size(), 9u) << "the list of characters that names may not hold";

    const std::string page = ReadFile(VISTREL_HELP_NAMES_PAGE);
    ASSERT_FALSE(page.empty()) << VISTREL_HELP_NAMES_PAGE;
    const std::vector<Section> shown = SectionsOfPage(page);
    // The page may go on with sections of its own after those of the list, but the list's sections
    // have to come first and in the same order.
    ASSERT_GE(shown.size(), list.size());
    for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(shown[i], list[i]) << "section " << i;
}

// The English help describes the same commands, in the same order, and the same characters.
TEST(HelpPages, EnglishNameTemplatePageHoldsTheSameCommands) {
    const std::vector<Section> list = SectionsOfCommandList();
    const std::string page = ReadFile(VISTREL_HELP_NAMES_PAGE_EN);
    ASSERT_FALSE(page.empty()) << VISTREL_HELP_NAMES_PAGE_EN;
    const std::vector<Section> shown = SectionsOfPage(page);
    ASSERT_GE(shown.size(), list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        // An assertion, because the loop below indexes both row lists with the same number.
        // Headings are not compared, and of a meaning only its presence is checked, as these are
        // in another language.
        ASSERT_EQ(shown[i].rows.size(), list[i].rows.size()) << "section " << i;
        for (std::size_t row = 0; row < list[i].rows.size(); ++row) {
            EXPECT_EQ(shown[i].rows[row].first, list[i].rows[row].first) << "section " << i << ", row " << row;
            EXPECT_FALSE(shown[i].rows[row].second.empty()) << "section " << i << ", row " << row;
        }
        EXPECT_EQ(shown[i].characters, list[i].characters) << "section " << i;
    }
}

TEST(HelpPages, SettingsProgramPageDescribesEveryTabInOrder) {
    const std::string page = ReadFile(VISTREL_HELP_SOURCE_DIR "/setting.html");
    const std::vector<Section> shown = SectionsOfPage(page);
    // Also catches a page that could not be read, which has no sections. Sections after the last
    // tab are allowed.
    ASSERT_GE(shown.size(), vistrel::kTabCaptions.size());
    for (std::size_t i = 0; i < vistrel::kTabCaptions.size(); ++i)
        EXPECT_EQ(shown[i].heading, Utf8(vistrel::kTabCaptions[i])) << "tab " << i;
}

}  // namespace

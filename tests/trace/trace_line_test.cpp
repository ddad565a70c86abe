#include "capture/trace/trace_line.h"

#include <gtest/gtest.h>

namespace vistrel {
namespace {

TEST(TraceLine, Format) {
    EXPECT_EQ(FormatTraceLine({2011, 12, 17, 11, 29, 47}, "MyScreenShot::Save"),
              "2011/12/17 11:29:47          MyScreenShot::Save\r\n");
    EXPECT_EQ(FormatTraceLine({2026, 1, 2, 3, 4, 5}, ""), "2026/01/02 03:04:05          \r\n");
}

TEST(TraceLine, CutKeepsDoubleByteCharactersWhole) {
    const std::string error = "\x83\x47\x83\x89\x81\x5B";  // エラー in code page 932
    EXPECT_EQ(CutCp932(error, 259), error);
    EXPECT_EQ(CutCp932(error, 5), error.substr(0, 4));
    EXPECT_EQ(CutCp932(std::string(300, 'a'), 259).size(), 259u);
    EXPECT_EQ(CutCp932("ab\x83", 3), "ab");  // a lone lead byte at the end is dropped
}

}  // namespace
}  // namespace vistrel

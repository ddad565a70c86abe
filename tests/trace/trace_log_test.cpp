/*
 * Checks the trace log through real files in a scratch folder, read back as raw bytes because the
 * error line is in code page 932. Three ways of writing are covered: a TraceLog object, the free
 * function WriteLog, and Traced, which wraps a call and logs for it. The log file does not exist
 * at the start of a test, so its presence afterwards shows that something was written.
 */
#include "capture/trace/trace_log.h"

#include <gtest/gtest.h>

#include <regex>

#include "tests/support/scratch_folder.h"
#include "win32/scoped.h"

namespace vistrel {
namespace {

using namespace testing_support;

TEST(TraceLog, LinesAreAppendedInCallOrder) {
    const ScratchFolder dir;
    const std::wstring log = dir.Folder() + L"Vistrel.log";
    const TraceLog trace(log, true);
    trace.Line("MyDrawWindow::SaveBmp");
    trace.Error();

    const std::string bytes = ReadBytes(log);
    // 19 characters of date and time plus ten spaces make 29, the offset at which the text of a
    // line starts.
    const std::regex stamp("\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d {10}");
    const std::string texts[] = {"MyDrawWindow::SaveBmp", "\x83\x47\x83\x89\x81\x5B"};  // then エラー in code page 932
    std::size_t pos = 0;
    for (const std::string& text : texts) {
        const std::size_t end = bytes.find("\r\n", pos);
        ASSERT_NE(end, std::string::npos) << bytes;
        const std::string line = bytes.substr(pos, end - pos);
        ASSERT_GT(line.size(), 29u) << line;
        EXPECT_TRUE(std::regex_match(line.substr(0, 29), stamp)) << line;
        EXPECT_EQ(line.substr(29), text);
        pos = end + 2;
    }
    // Nothing follows the second line end, so each call wrote exactly one line.
    EXPECT_EQ(pos, bytes.size());
}

TEST(TraceLog, OffWritesNothing) {
    const ScratchFolder dir;
    const std::wstring log = dir.Folder() + L"Vistrel.log";
    const TraceLog trace(log, false);
    trace.Line("MyDrawWindow::SaveBmp");
    trace.Error();
    EXPECT_FALSE(FileExists(log));
}

TEST(TraceLog, FileThatCannotBeOpenedDropsTheLineAndSaysSo) {
    const ScratchFolder dir;
    const std::wstring log = dir.Folder() + L"Vistrel.log";
    {
        // Share mode 0 refuses any second open while this handle lives; the inner block closes it
        // before the file is read.
        win32::FileHandle held(
            CreateFileW(log.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(held);
        EXPECT_FALSE(WriteLog(log, "MyDrawWindow::Shows"));
    }
    EXPECT_EQ(ReadBytes(log), "");
    // A log path that is a folder cannot be opened either.
    const std::wstring folder = dir.Folder() + L"sub";
    CreateDirectoryW(folder.c_str(), nullptr);
    EXPECT_FALSE(WriteLog(folder, "MyDrawWindow::Shows"));
    EXPECT_TRUE(WriteLog(log, "MyDrawWindow::Shows"));
}

TEST(TraceLog, TracedTurnsExceptionsIntoErrorLineAndFallback) {
    const ScratchFolder dir;
    const std::wstring log = dir.Folder() + L"Vistrel.log";
    const TraceLog trace(log, true);
    EXPECT_TRUE(Traced(trace, "MyDrawWindow::DrawWindow", [] { return true; }));
    // The return type is spelled out because a body that only throws would be deduced as void.
    EXPECT_FALSE(Traced(trace, "MyDrawWindow::Shows", []() -> bool { throw std::bad_alloc(); }));
    const std::string bytes = ReadBytes(log);
    EXPECT_NE(bytes.find("MyDrawWindow::DrawWindow\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("MyDrawWindow::Shows\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\x83\x47\x83\x89\x81\x5B\r\n"), std::string::npos);
}

}  // namespace
}  // namespace vistrel

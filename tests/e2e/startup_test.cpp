// Start-up of the capture program: single instance, nothing visible, trace-log reset, settings untouched.
#include <windows.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "support/run_folder.h"
#include "support/settings_file.h"
#include "support/vistrel_app.h"

namespace {

using namespace e2e;

// This line itself has the form that IsTraceLine accepts, so a log that still holds it is caught
// only by the separate search in HoldsOnlyNewLines.
constexpr std::string_view kOldLog = "2001/02/03 04:05:06          OldRun::Line\r\n";

class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        // A program left over from another test would make the single-instance check end the one
        // started here. A failed ASSERT in SetUp also keeps the test body from running.
        ASSERT_EQ(FindProgramWindow(kMainClass), nullptr) << "a capture program from an earlier test still runs";
    }

    // Initialised while the fixture is constructed, before SetUp; googletest constructs a new
    // fixture for each test.
    RunFolder run_ = RunFolder::for_current_test();
};

// One trace line: "YYYY/MM/DD hh:mm:ss", ten spaces, a non-empty text, CR LF.
bool IsTraceLine(std::string_view line) {
    constexpr std::string_view stamp = "0000/00/00 00:00:00          ";
    // The stamp has 29 characters, so the shortest line has 32: one character of text plus CR LF.
    // This check must come first, as it keeps the indexing and the subtraction below in range.
    if (line.size() < stamp.size() + 3 || !line.ends_with("\r\n")) return false;
    for (std::size_t i = 0; i < stamp.size(); ++i) {
        const bool digit = line[i] >= '0' && line[i] <= '9';
        // A '0' in the pattern stands for any digit; every other character must match exactly,
        // such as the '/' at index 4.
        if (stamp[i] == '0' ? !digit : line[i] != stamp[i]) return false;
    }
    const std::string_view text = line.substr(stamp.size(), line.size() - stamp.size() - 2);
    // A lone CR or LF inside the text also makes the line malformed.
    return text.find_first_of("\r\n") == std::string_view::npos;
}

// Lines of this run only: every line well formed, nothing left of `old`.
::testing::AssertionResult HoldsOnlyNewLines(std::string_view log, std::string_view old) {
    if (log.find(old) != std::string_view::npos)
        return ::testing::AssertionFailure() << "old log content is still there";
    while (!log.empty()) {
        const std::size_t end = log.find("\r\n");
        // A last piece without CR LF is taken whole and then rejected by IsTraceLine, so the loop
        // cannot run on. An empty log passes.
        const std::string_view line = log.substr(0, end == std::string_view::npos ? log.size() : end + 2);
        if (!IsTraceLine(line)) return ::testing::AssertionFailure() << "malformed trace line: " << line;
        log.remove_prefix(line.size());
    }
    return ::testing::AssertionSuccess();
}

TEST_F(Startup, RunsHiddenUntilItsMainWindowIsClosed) {
    VistrelApp app(run_);

    EXPECT_FALSE(IsWindowVisible(app.main_window()));
    // Every window of the process, not only its own classes: a start-up error box counts too.
    for (const WindowInfo& w : WindowsOf(app.id())) {
        EXPECT_FALSE(w.visible) << "visible window of class " << std::string(w.class_name.begin(), w.class_name.end());
    }
    EXPECT_EQ(app.close(), 0u);
}

TEST_F(Startup, SecondStartEndsAtOnceAndLeavesTheFirstRunning) {
    VistrelApp first(run_);

    Process second = Process::start(run_.exe(), run_.path());
    EXPECT_EQ(second.wait_exit(), 0u);

    EXPECT_TRUE(first.process().running());
    EXPECT_EQ(FindProgramWindow(kMainClass), first.main_window());
    EXPECT_EQ(first.close(), 0u);
}

struct LogCase {
    const wchar_t* flag;
    bool old_log_kept;

    friend void PrintTo(const LogCase& c, std::ostream* out) {
        *out << "OutputLogFlag=" << char(c.flag[0]) << (c.old_log_kept ? ", old log kept" : ", old log removed");
    }
};

class StartupLog : public Startup, public ::testing::WithParamInterface<LogCase> {};

TEST_P(StartupLog, OldLogIsResetOnlyWhenLoggingIsOn) {
    WriteSettingsFile(run_.settings(), {{L"LogFile", L"OutputLogFlag", GetParam().flag}});
    WriteWholeFile(run_.log(), kOldLog);

    VistrelApp app(run_);
    ASSERT_EQ(app.close(), 0u);

    const auto log = ReadWholeFile(run_.log());
    if (GetParam().old_log_kept) {
        // A missing file gives nullopt, which is unequal to any text, so the old log must still
        // exist here. In the other case a missing log is accepted.
        EXPECT_EQ(log, kOldLog);
    } else if (log) {
        EXPECT_TRUE(HoldsOnlyNewLines(*log, kOldLog));
    }
}

// The value 2 shows that only 1 switches logging on, not just any number other than 0.
INSTANTIATE_TEST_SUITE_P(Flags, StartupLog,
                         ::testing::Values(LogCase{L"1", false}, LogCase{L"0", true}, LogCase{L"2", true}),
                         [](const auto& info) { return std::string("Flag") + char(info.param.flag[0]); });

TEST_F(Startup, LogHeldOpenByAnotherProgramDoesNotDisturbARunWithLogging) {
    WriteSettingsFile(run_.settings(), {{L"LogFile", L"OutputLogFlag", L"1"}});
    WriteWholeFile(run_.log(), kOldLog);
    // Share mode 0 makes other attempts to open the log fail while this handle is open. It is
    // declared before the app and so outlives it, which covers the whole run.
    const vistrel::win32::FileHandle held(CreateFileW(run_.log().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held);

    VistrelApp app(run_);
    EXPECT_TRUE(app.process().running());
    EXPECT_EQ(app.close(), 0u);
}

TEST_F(Startup, MissingSettingsFileIsNotCreatedByReading) {
    VistrelApp app(run_);
    ASSERT_EQ(app.close(), 0u);

    // Only a write at exit may create the file, and then it must be Unicode (UTF-16LE mark first),
    // or Japanese values would be stored in the ANSI code page.
    if (const auto settings = ReadWholeFile(run_.settings())) {
        EXPECT_TRUE(settings->starts_with("\xFF\xFE"));
    }
}

}  // namespace

/*
 * Sends messages to real windows and checks which handler answers, what becomes of an exception
 * thrown in one, and when the window is destroyed. SendMessageW to a window of the same thread
 * returns only after the handler has run, so results can be checked at once. The exception test
 * follows a failure from the handler through the process-wide report into a trace file.
 */
#include "win32/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "capture/trace/trace_log.h"
#include "tests/support/scratch_folder.h"
#include "win32/exception_barrier.h"

namespace vistrel {
namespace {

using namespace testing_support;

// Shared by all the tests, so Create has to succeed again for a class that was used before.
constexpr win32::WindowClass kClass{L"VistrelWindowTest", 0, nullptr, nullptr, nullptr};

// The low word of wParam carries the command id; a zero high word and a zero lParam are what a
// menu choice sends.
LRESULT SendCommand(const win32::Window& window, int id) {
    return SendMessageW(window.hwnd(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

TEST(Window, CommandsReachTheHandlerOfTheirIdOrRange) {
    win32::Window window;
    ASSERT_TRUE(window.Create(GetModuleHandleW(nullptr), kClass, L"", nullptr));
    std::vector<std::string> heard;
    // Makes a handler that notes its own label and the id it received, so a range handler shows
    // which command arrived.
    const auto hear = [&heard](const char* who) {
        return [&heard, who](int id) { heard.push_back(who + std::to_string(id)); };
    };
    window.OnCommand(5, hear("five:"));
    window.OnCommands(10, 19, hear("range:"));
    window.OnCommands(15, 25, hear("later:"));  // the earlier range keeps 15 to 19

    const struct {
        int id;
        std::vector<std::string> expected;
    } cases[] = {
        {5, {"five:5"}},
        {10, {"range:10"}},
        {15, {"range:15"}},
        {19, {"range:19"}},
        {20, {"later:20"}},
        {25, {"later:25"}},
        {4, {}},
        {26, {}},
        {6, {}},
    };
    for (const auto& c : cases) {
        heard.clear();
        EXPECT_EQ(SendCommand(window, c.id), 0);
        EXPECT_EQ(heard, c.expected) << "command " << c.id;
    }

    // Without the first range, 12 has no handler left, while 17 falls through to the later range,
    // 15 to 25.
    window.ForgetCommands(10, 19);
    heard.clear();
    SendCommand(window, 12);
    SendCommand(window, 17);
    EXPECT_EQ(heard, std::vector<std::string>{"later:17"});
}

TEST(Window, OtherMessagesReachTheirHandlerOrTheDefault) {
    win32::Window window;
    ASSERT_TRUE(window.Create(GetModuleHandleW(nullptr), kClass, L"", nullptr));
    window.OnMessage(WM_APP, [](WPARAM wp, LPARAM lp) -> LRESULT { return static_cast<LRESULT>(wp + lp); });
    EXPECT_EQ(SendMessageW(window.hwnd(), WM_APP, 40, 2), 42);
    window.OnMessage(WM_APP, [](WPARAM, LPARAM) -> LRESULT { return 7; });  // replaces the first
    EXPECT_EQ(SendMessageW(window.hwnd(), WM_APP, 40, 2), 7);
    // Unhandled: DefWindowProcW's answer (the text length of an empty title).
    EXPECT_EQ(SendMessageW(window.hwnd(), WM_GETTEXTLENGTH, 0, 0), 0);
}

TEST(Window, AnExceptionOfAHandlerBecomesTheTraceErrorLineAndTheWindowKeepsAnswering) {
    const ScratchFolder dir;
    const TraceLog log(dir.Folder() + L"Vistrel.log", true);
    // The report is global to the process; the lambda keeps its own copy of the log.
    win32::SetFailureReport([log] { log.Error(); });

    win32::Window window;
    ASSERT_TRUE(window.Create(GetModuleHandleW(nullptr), kClass, L"", nullptr));
    window.OnMessage(WM_APP, [](WPARAM, LPARAM) -> LRESULT { throw std::runtime_error("message handler"); });
    // An int is not a std::exception, so this shows that the barrier stops any thrown type.
    window.OnCommand(7, [](int) { throw 7; });
    window.OnMessage(WM_APP + 1, [](WPARAM, LPARAM) -> LRESULT { return 42; });

    // The sender gets 0 as the fallback answer, and the exception does not unwind through
    // SendMessageW.
    EXPECT_EQ(SendMessageW(window.hwnd(), WM_APP, 0, 0), 0);
    EXPECT_EQ(SendCommand(window, 7), 0);
    // Through the message loop, as the programs receive input.
    ASSERT_TRUE(PostMessageW(window.hwnd(), WM_APP, 0, 0));
    MSG msg;
    while (PeekMessageW(&msg, window.hwnd(), 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    // The same window still answers after three stopped exceptions.
    EXPECT_EQ(SendMessageW(window.hwnd(), WM_APP + 1, 0, 0), 42);
    // Cleared so that failures in later tests do not go to this test's log.
    win32::SetFailureReport(nullptr);

    // One error line for each of the three exceptions: the time stamp, ten spaces and エラー in code page 932.
    const std::string bytes = ReadBytes(dir / "Vistrel.log");
    std::vector<std::string> texts;
    // Splits at the line ends and drops the 29 bytes of stamp and spaces. The minimum keeps substr
    // from throwing on a shorter line, which then yields an empty text and fails the comparison.
    for (std::size_t at = 0, end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
        texts.push_back(bytes.substr(at, end - at).substr(std::min<std::size_t>(29, end - at)));
    EXPECT_EQ(texts, std::vector<std::string>(3, "\x83\x47\x83\x89\x81\x5B")) << bytes;
}

TEST(Window, TheObjectDestroysItsWindowAndLetsGoOfOneDestroyedElsewhere) {
    HWND gone = nullptr;
    {
        win32::Window window;
        ASSERT_TRUE(window.Create(GetModuleHandleW(nullptr), kClass, L"", nullptr));
        // Kept outside the block, since the object is gone when the handle is tested.
        gone = window.hwnd();
        EXPECT_TRUE(IsWindow(gone));
    }
    EXPECT_FALSE(IsWindow(gone));

    win32::Window window;
    ASSERT_TRUE(window.Create(GetModuleHandleW(nullptr), kClass, L"", nullptr));
    ASSERT_TRUE(DestroyWindow(window.hwnd()));
    // The object notices a destruction it did not start and no longer holds the dead handle.
    EXPECT_EQ(window.hwnd(), nullptr);
}

}  // namespace
}  // namespace vistrel

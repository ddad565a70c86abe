// The help command of the tray menu: it ends selection mode and starts the help viewer on the help file of the
// display language beside the program (VistrelHelp.chm, VistrelHelp_en.chm), the other language's when that one is
// missing; without either it shows nothing. Wine's viewer cannot draw the pages here (it needs an HTML engine the
// test machines lack), so the viewer is checked by its process and command line.
#include <windows.h>
#include <tlhelp32.h>
#include <winternl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <string>
#include <vector>

#include "support/input.h"
#include "support/program_test.h"
#include "support/run_folder.h"
#include "support/vistrel_app.h"
#include "win32/scoped.h"

namespace {

using namespace e2e;

constexpr wchar_t kMenuClass[] = L"#32768";
constexpr wchar_t kDialogClass[] = L"#32770";
constexpr wchar_t kViewer[] = L"hh.exe";

std::wstring Lower(std::wstring text) {
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return static_cast<wchar_t>(towlower(c)); });
    std::replace(text.begin(), text.end(), L'/', L'\\');
    return text;
}

// The command line of a running process, read from its process parameters; empty when they cannot be read.
std::wstring CommandLineOf(DWORD id) {
    const vistrel::win32::KernelHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id));
    if (!process) return {};
    using Query = NTSTATUS(WINAPI*)(HANDLE, PROCESSINFOCLASS, void*, ULONG, ULONG*);
    const auto query = reinterpret_cast<Query>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
    PROCESS_BASIC_INFORMATION basic{};
    if (!query || query(process.get(), ProcessBasicInformation, &basic, sizeof basic, nullptr) < 0) return {};
    const auto read = [&](const void* at, void* to, std::size_t size) {
        return ReadProcessMemory(process.get(), at, to, size, nullptr) != FALSE;
    };
    PEB peb{};
    RTL_USER_PROCESS_PARAMETERS parameters{};
    if (!read(basic.PebBaseAddress, &peb, sizeof peb) || !peb.ProcessParameters ||
        !read(peb.ProcessParameters, &parameters, sizeof parameters))
        return {};
    std::wstring text(parameters.CommandLine.Length / sizeof(wchar_t), L'\0');
    if (text.empty() || !read(parameters.CommandLine.Buffer, text.data(), parameters.CommandLine.Length)) return {};
    return text;
}

// Ids of the running processes of the help viewer.
std::vector<DWORD> Viewers() {
    std::vector<DWORD> ids;
    HANDLE raw = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (raw == INVALID_HANDLE_VALUE) return ids;
    const vistrel::win32::KernelHandle snapshot(raw);
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
        if (lstrcmpiW(entry.szExeFile, kViewer) == 0) ids.push_back(entry.th32ProcessID);
    }
    return ids;
}

// The title of a top-level window of process `id` that shows, empty while it has none.
std::wstring WindowTitleOf(DWORD id) {
    for (const WindowInfo& w : WindowsOf(id)) {
        wchar_t title[256] = L"";
        if (w.visible && GetWindowTextW(w.handle, title, 256) > 0) return title;
    }
    return {};
}

// The title of our help file as the viewer shows it: the file holds it in code page 932, and the viewer reads it
// in the system's code page (the same on a Japanese system).
std::wstring ViewerTitle() {
    const std::wstring title = L"Vistrel ヘルプ";
    char bytes[64];
    const int n = WideCharToMultiByte(932, 0, title.c_str(), -1, bytes, sizeof bytes, nullptr, nullptr);
    wchar_t shown[64];
    return MultiByteToWideChar(CP_ACP, 0, bytes, n, shown, 64) > 0 ? shown : L"";
}

void EndViewers() {
    for (const DWORD id : Viewers()) {
        const vistrel::win32::KernelHandle viewer(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id));
        if (!viewer) continue;
        TerminateProcess(viewer.get(), 0);
        WaitForSingleObject(viewer.get(), 5000);
    }
}

class Help : public ProgramTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ProgramTest::SetUp());
        EndViewers();
    }
    void TearDown() override { EndViewers(); }

    // In selection mode, the help item chosen from the tray menu with the keyboard, as a user may: Up selects the
    // last item (exit), a second Up the help item above the separator.
    void ChooseHelpInSelectionMode() {
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_TRUE(PostMessageW(overlay_, kTrayMessage, 0, WM_LBUTTONDOWN));
        ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(overlay_) != FALSE; })) << "selection mode did not start";
        ASSERT_TRUE(PostMessageW(overlay_, kTrayMessage, 0, WM_RBUTTONDOWN));
        ASSERT_NE(WaitForVisibleWindow(kMenuClass, app_->id(), 10s), nullptr) << "no tray menu";
        ASSERT_TRUE(PressKeys({VK_UP}));
        ASSERT_TRUE(PressKeys({VK_UP}));
        ASSERT_TRUE(PressKeys({VK_RETURN}));
    }

    [[nodiscard]] bool SelectionModeEnded() {
        return WaitUntil([&] { return !IsWindowVisible(overlay_) && !FrameShows(app_->id()); });
    }

    // The viewer that the help command started; its command line names the file `name` of the run folder.
    void ExpectViewerOf(const wchar_t* name, DWORD& viewer) {
        ASSERT_TRUE(WaitUntil([] { return !Viewers().empty(); })) << "the help viewer did not start";
        viewer = Viewers().front();
        std::wstring command_line;
        EXPECT_TRUE(WaitUntil([&] { return !(command_line = CommandLineOf(viewer)).empty(); }))
            << "the viewer's command line cannot be read";
        const std::wstring help = Lower(fs::absolute(run_.file(name)).wstring());
        EXPECT_NE(Lower(command_line).find(help), std::wstring::npos)
            << "the viewer's command line does not name " << run_.file(name).string() << ": "
            << fs::path(command_line).string();
    }
};

bool EnglishSystem() {
    return PRIMARYLANGID(GetUserDefaultUILanguage()) != LANG_JAPANESE;
}

// Only the Japanese help beside the program: on an English system too, it opens rather than nothing.
TEST_F(Help, TrayCommandOpensTheHelpFileBesideTheProgramInTheViewer) {
    run_.copy_from_build(L"VistrelHelp.chm");
    ASSERT_NO_FATAL_FAILURE(ChooseHelpInSelectionMode());

    DWORD viewer = 0;
    ASSERT_NO_FATAL_FAILURE(ExpectViewerOf(L"VistrelHelp.chm", viewer));
    std::wstring title;
    EXPECT_TRUE(WaitUntil([&] { return (title = WindowTitleOf(viewer)) == ViewerTitle(); }))
        << "the viewer does not show the title of our help file: " << fs::path(title).string();
    EXPECT_TRUE(SelectionModeEnded());
    EXPECT_EQ(app_->close(overlay_), 0u);
}

// The help of the display language opens when it is there, the other language's when only that one is (the test runs
// on a Japanese and on an English system). Parameter: whether the help of the display language lies beside the
// program; the other language's always does.
class HelpLanguage : public Help, public ::testing::WithParamInterface<bool> {};

TEST_P(HelpLanguage, TrayCommandOpensTheHelpOfTheDisplayLanguageOrElseTheOther) {
    const wchar_t* own = EnglishSystem() ? L"VistrelHelp_en.chm" : L"VistrelHelp.chm";
    const wchar_t* other = EnglishSystem() ? L"VistrelHelp.chm" : L"VistrelHelp_en.chm";
    run_.copy_from_build(other);
    if (GetParam()) run_.copy_from_build(own);
    ASSERT_NO_FATAL_FAILURE(ChooseHelpInSelectionMode());
    DWORD viewer = 0;
    ASSERT_NO_FATAL_FAILURE(ExpectViewerOf(GetParam() ? own : other, viewer));
    EXPECT_TRUE(SelectionModeEnded());
    EXPECT_EQ(app_->close(overlay_), 0u);
}

INSTANTIATE_TEST_SUITE_P(Files, HelpLanguage, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Both" : "OnlyTheOther");
                         });

TEST_F(Help, MissingHelpFileShowsNothingAndTheProgramGoesOn) {
    ASSERT_NO_FATAL_FAILURE(ChooseHelpInSelectionMode());
    EXPECT_TRUE(SelectionModeEnded());

    // Once the command has been handled a click on the icon turns selection mode on again.
    ASSERT_TRUE(PostMessageW(overlay_, kTrayMessage, 0, WM_LBUTTONDOWN));
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(overlay_) != FALSE; })) << "the program does not answer";
    // A viewer or a message box would have shown by now.
    Sleep(1000);
    EXPECT_TRUE(Viewers().empty()) << "a help viewer started without a help file";
    EXPECT_EQ(FindProgramWindow(kDialogClass, app_->id()), nullptr) << "a message box appeared";
    EXPECT_EQ(app_->close(overlay_), 0u);
}

}  // namespace

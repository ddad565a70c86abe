/*
 * Starts a program and keeps its process handle and id to wait for it, read its exit code and end
 * it. The object owns the running program: destruction and move assignment both call terminate(),
 * which does nothing when no handle is held or the program has already ended.
 */
#include "process.h"

#include <stdexcept>
#include <string>

namespace e2e {

Process Process::start(const std::filesystem::path& exe, const std::filesystem::path& working_folder) {
    return start(exe, working_folder, L"");
}

Process Process::start(const std::filesystem::path& exe, const std::filesystem::path& working_folder,
                       std::wstring_view arguments) {
    std::wstring command_line = L"\"" + exe.wstring() + L"\"";  // CreateProcessW may write into it
    if (!arguments.empty()) command_line += L" " + std::wstring(arguments);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(exe.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, working_folder.c_str(),
                        &startup, &info)) {
        throw std::runtime_error("cannot start " + exe.string() + ", error " + std::to_string(GetLastError()));
    }
    // The thread handle is not needed, but it must be closed too; this owner does so on return.
    vistrel::win32::KernelHandle thread(info.hThread);
    return Process(vistrel::win32::KernelHandle(info.hProcess), info.dwProcessId);
}

Process::~Process() {
    terminate();
}

Process& Process::operator=(Process&& other) noexcept {
    if (this != &other) {
        // Must come before the handle is replaced, or the old program would run on with nothing
        // left to end it.
        terminate();
        process_ = std::move(other.process_);
        id_ = other.id_;
    }
    return *this;
}

bool Process::running() const {
    // A zero timeout only polls: WAIT_TIMEOUT means the process has not ended.
    return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT;
}

std::optional<DWORD> Process::wait_exit(Milliseconds timeout) const {
    if (!process_ || WaitForSingleObject(process_.get(), static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0) {
        return std::nullopt;
    }
    DWORD code = 0;
    if (!GetExitCodeProcess(process_.get(), &code)) return std::nullopt;
    return code;
}

bool Process::wait_input_idle(Milliseconds timeout) const {
    return process_ && WaitForInputIdle(process_.get(), static_cast<DWORD>(timeout.count())) == 0;
}

void Process::terminate() {
    if (running()) {
        TerminateProcess(process_.get(), 0xDEAD);
        // TerminateProcess only starts the ending, so this waits up to 5 s for it to finish.
        WaitForSingleObject(process_.get(), 5000);
    }
}

}  // namespace e2e

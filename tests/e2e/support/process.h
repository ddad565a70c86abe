// A started program: waits for it, reads its exit code, and ends it if a test leaves it running.
#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string_view>

#include "wait.h"
#include "win32/scoped.h"

namespace e2e {

class Process {
public:
    // CreateProcessW with `working_folder` as current folder; throws std::runtime_error on failure.
    [[nodiscard]] static Process start(const std::filesystem::path& exe, const std::filesystem::path& working_folder);
    // The same with `arguments` after the quoted program path on the command line.
    [[nodiscard]] static Process start(const std::filesystem::path& exe, const std::filesystem::path& working_folder,
                                       std::wstring_view arguments);

    Process(Process&&) noexcept = default;
    Process& operator=(Process&& other) noexcept;
    // Terminates the program if it still runs, so a failed test does not leave it behind.
    ~Process();

    [[nodiscard]] DWORD id() const { return id_; }
    [[nodiscard]] HANDLE handle() const { return process_.get(); }
    [[nodiscard]] bool running() const;

    // Exit code once the program has ended; nullopt if it still runs after `timeout`.
    [[nodiscard]] std::optional<DWORD> wait_exit(Milliseconds timeout = kWaitTimeout) const;

    // True once the program waits in its message loop with no input pending (WaitForInputIdle).
    [[nodiscard]] bool wait_input_idle(Milliseconds timeout = kWaitTimeout) const;

    void terminate();

private:
    Process(vistrel::win32::KernelHandle process, DWORD id) : process_(std::move(process)), id_(id) {}

    vistrel::win32::KernelHandle process_;
    DWORD id_ = 0;
};

}  // namespace e2e

// Reads what other programs send with OutputDebugString, the way a system-wide debug-output viewer does (the
// DBWIN_BUFFER shared memory and its two events), without attaching a debugger to them.
#pragma once

#include <windows.h>

#include <mutex>
#include <utility>
#include <string>
#include <thread>
#include <vector>

#include "win32/scoped.h"

struct DebugLine {
    DWORD process;
    std::string text;
};

class DebugOutputMonitor {
public:
    // Throws std::runtime_error when another viewer already listens.
    DebugOutputMonitor();
    ~DebugOutputMonitor();
    DebugOutputMonitor(const DebugOutputMonitor&) = delete;
    DebugOutputMonitor& operator=(const DebugOutputMonitor&) = delete;

    // The lines received since the last call.
    [[nodiscard]] std::vector<DebugLine> Take();
    // Forgets the lines heard so far.
    void Clear();

private:
    void Listen();

    vistrel::win32::KernelHandle mapping_;
    vistrel::win32::KernelHandle bufferReady_;
    vistrel::win32::KernelHandle dataReady_;
    vistrel::win32::MappedView view_;
    std::mutex mutex_;
    std::vector<DebugLine> lines_;
    bool stop_ = false;
    std::thread thread_;
};

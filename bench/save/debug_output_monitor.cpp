/*
 * Collects the text that other processes send with OutputDebugString, together with each sender's
 * process id, until it is fetched. The constructor sets up the shared buffer and its two events,
 * then starts a thread that waits for data and appends to lines_. Take and Clear work on that list
 * from outside the thread, so mutex_ guards it along with stop_.
 */
#include "debug_output_monitor.h"

#include <cstring>
#include <stdexcept>

namespace {

// The shared buffer: the sender's process id, then its text, zero-terminated.
constexpr DWORD kBufferSize = 4096;

}  // namespace

DebugOutputMonitor::DebugOutputMonitor()
    : mapping_(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kBufferSize, L"DBWIN_BUFFER")),
      bufferReady_(CreateEventW(nullptr, FALSE, FALSE, L"DBWIN_BUFFER_READY")),
      dataReady_(CreateEventW(nullptr, FALSE, FALSE, L"DBWIN_DATA_READY")) {
    if (!mapping_ || !bufferReady_ || !dataReady_ || GetLastError() == ERROR_ALREADY_EXISTS)
        throw std::runtime_error("cannot listen to the debug output (another viewer listens?)");
    view_.reset(MapViewOfFile(mapping_.get(), FILE_MAP_READ, 0, 0, kBufferSize));
    if (!view_) throw std::runtime_error("cannot map the debug output buffer");
    thread_ = std::thread([this] { Listen(); });
}

DebugOutputMonitor::~DebugOutputMonitor() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    thread_.join();
}

std::vector<DebugLine> DebugOutputMonitor::Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(lines_, {});
}

void DebugOutputMonitor::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

void DebugOutputMonitor::Listen() {
    for (;;) {
        // Senders wait for this event before writing, so it is set again only after the previous
        // text has been copied.
        SetEvent(bufferReady_.get());
        // The 50 ms limit lets the thread notice stop_ when nothing arrives.
        while (WaitForSingleObject(dataReady_.get(), 50) != WAIT_OBJECT_0) {
            std::lock_guard lock(mutex_);
            if (stop_) return;
        }
        const auto* buffer = static_cast<const char*>(view_.get());
        DWORD process;
        std::memcpy(&process, buffer, sizeof process);
        const char* text = buffer + sizeof process;
        const std::string line(text, strnlen(text, kBufferSize - sizeof process));
        std::lock_guard lock(mutex_);
        lines_.push_back({process, line});
        if (stop_) return;
    }
}

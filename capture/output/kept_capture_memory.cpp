#include "capture/output/kept_capture_memory.h"

#include <map>

#include "imaging/parallel_deflate.h"

namespace vistrel {

namespace {

// A thread timer tells its procedure only its number; the kept memory it belongs to is found here. Timers run on
// the thread that set them, so only that thread touches the map.
std::map<UINT_PTR, KeptCaptureMemory*>& Owners() {
    thread_local std::map<UINT_PTR, KeptCaptureMemory*> map;
    return map;
}

}  // namespace

KeptCaptureMemory::~KeptCaptureMemory() {
    StopTimer();
}

void KeptCaptureMemory::KeepForNextCapture() {
    // Given the number of a running timer, SetTimer restarts it.
    const UINT_PTR timer = SetTimer(nullptr, timer_, releaseAfterMs_, &KeptCaptureMemory::OnTimer);
    if (timer == 0) {
        // Without a timer nothing would ever release the memory: release it now.
        Release();
        return;
    }
    if (timer != timer_) {
        StopTimer();
        timer_ = timer;
        Owners()[timer_] = this;
    }
}

void KeptCaptureMemory::Release() noexcept {
    StopTimer();
    grab_.Release();
    spare_ = imaging::Image();
    imaging::ReleaseDeflateWorkspaces();
}

void KeptCaptureMemory::StopTimer() noexcept {
    if (timer_ == 0) return;
    KillTimer(nullptr, timer_);
    Owners().erase(timer_);
    timer_ = 0;
}

void CALLBACK KeptCaptureMemory::OnTimer(HWND, UINT, UINT_PTR timer, DWORD) {
    const auto it = Owners().find(timer);
    if (it == Owners().end()) {
        KillTimer(nullptr, timer);
        return;
    }
    it->second->Release();
}

}  // namespace vistrel

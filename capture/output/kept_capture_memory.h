// The memory a capture keeps for the next one: the section the screen is copied into and the freed capture. Saves
// and still images share it: one soon after another needs no fresh memory (a page fault a page otherwise, which
// costs about 4 ms a megabyte under Wine); once captures stop for a while both go back to the system, with the
// encoders' kept workspaces, so that a program waiting in the tray holds nothing the size of a screen.
#pragma once

#include <windows.h>

#include "capture/output/grab_buffer.h"
#include "imaging/image.h"

namespace vistrel {

class KeptCaptureMemory {
public:
    // A few seconds: long enough for a burst of captures, short against the hours a program waits in the tray.
    static constexpr UINT kDefaultReleaseMs = 5000;

    explicit KeptCaptureMemory(UINT releaseAfterMs = kDefaultReleaseMs) : releaseAfterMs_(releaseAfterMs) {}
    ~KeptCaptureMemory();
    KeptCaptureMemory(const KeptCaptureMemory&) = delete;
    KeptCaptureMemory& operator=(const KeptCaptureMemory&) = delete;

    [[nodiscard]] GrabBuffer& grab() noexcept { return grab_; }
    [[nodiscard]] imaging::Image& spare() noexcept { return spare_; }
    // After a capture: the memory is released once releaseAfterMs pass without another call. The release runs from a
    // timer of the calling thread, which must dispatch its messages.
    void KeepForNextCapture();
    void Release() noexcept;
    // True while a section or a spare capture is held.
    [[nodiscard]] bool Holds() const noexcept { return grab_.dc() != nullptr || !spare_.empty(); }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR timer, DWORD);
    void StopTimer() noexcept;

    UINT releaseAfterMs_;
    UINT_PTR timer_ = 0;
    GrabBuffer grab_;
    imaging::Image spare_;
};

}  // namespace vistrel

// The still-image backdrop: a topmost window under the overlay that can show
// a frozen picture of the screen while selection mode is on.
#pragma once

#include <windows.h>

#include <memory>

#include "capture/trace/trace_log.h"
#include "capture/overlay/my_window.h"

namespace vistrel {

class KeptCaptureMemory;
class MyDrawWindow;
class MyScreenShot;

inline constexpr wchar_t kImageClass[] = L"VistrelImage";

class MyImageWindow {
public:
    // `log`: the trace settings, also for the capture it owns.
    MyImageWindow(HINSTANCE module, const wchar_t* title, HWND owner, const TraceLog& log);
    ~MyImageWindow();
    MyImageWindow(const MyImageWindow&) = delete;
    MyImageWindow& operator=(const MyImageWindow&) = delete;

    // Freezes the rectangle of the screen (with the mouse cursor if asked).
    bool GetDisplayBMP(RECT area, bool withCursor);
    bool DrawDisplayBMP();
    void ReleaseImage();
    // The selection windows above it, while they exist.
    void SetSurface(const MyDrawWindow* surface) { surface_ = surface; }
    // The memory the still image is taken into and given back to, while it exists; none: fresh memory each time.
    void KeepMemoryIn(KeptCaptureMemory* kept);

    MyWindow window;

private:
    TraceLog log_;
    const MyDrawWindow* surface_ = nullptr;
    KeptCaptureMemory* kept_ = nullptr;
    std::unique_ptr<MyScreenShot> capture_;  // holds the still image, if any
};

}  // namespace vistrel

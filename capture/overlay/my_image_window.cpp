/*
 * Holds a frozen picture of the screen and paints it into a backdrop window. GetDisplayBMP grabs
 * an area into the capture object; the paint handler later copies it out through DrawDisplayBMP,
 * and the surface's state at each paint decides whether the window shows or hides. Without a
 * surface the paint handler never draws the picture.
 */
#include "capture/overlay/my_image_window.h"

#include "capture/output/kept_capture_memory.h"
#include "capture/output/my_screen_shot.h"
#include "capture/overlay/my_draw_window.h"
#include "win32/scoped.h"

namespace vistrel {

MyImageWindow::MyImageWindow(HINSTANCE module, const wchar_t* title, HWND owner, const TraceLog& log)
    : log_(log), capture_(std::make_unique<MyScreenShot>()) {
    capture_->SetTrace(log);
    window.OnMessage(WM_PAINT, [this](WPARAM wp, LPARAM lp) -> LRESULT {
        if (surface_ && surface_->overlayVisible() && surface_->stillImageOn()) {
            DrawDisplayBMP();
            if (!window.visible()) window.Show();
            // DrawDisplayBMP draws through a window DC, not BeginPaint, so the update region must
            // be cleared here or WM_PAINT would keep coming.
            ValidateRect(window.hwnd(), nullptr);
            return 0;
        }
        // An open menu keeps the backdrop up even when the conditions above no longer hold.
        if (window.visible() && !(surface_ && surface_->menuOpen())) window.Hide();
        return window.Default(WM_PAINT, wp, lp);
    });
    window.OnMessage(WM_ERASEBKGND, [](WPARAM, LPARAM) -> LRESULT { return 0; });
    ForwardCloseAndDestroy(window, [this] { return surface_ ? surface_->overlayHwnd() : nullptr; });
    const win32::WindowClass cls{kImageClass, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, nullptr,
                                 LoadIconW(nullptr, IDI_WINLOGO), nullptr};
    window.Create(module, cls, title, owner);
}

MyImageWindow::~MyImageWindow() {
    log_.Line("MyImageWindow::~MyImageWindow");
}

bool MyImageWindow::GetDisplayBMP(RECT area, bool withCursor) {
    return Traced(log_, "MyImageWindow::GetDisplayBMP", [&] {
        capture_->SetDrawCursor(withCursor);
        const bool held = capture_->GetHWndImage(GetDesktopWindow(), area, false);
        // Runs after a failed grab too, which is why the result is put in held first.
        if (kept_) kept_->KeepForNextCapture();
        return held;
    });
}

bool MyImageWindow::DrawDisplayBMP() {
    return Traced(log_, "MyImageWindow::DrawDisplayBMP", [&] {
        win32::WindowDc dc(window.hwnd());
        return dc && capture_->DrawBMP(window.hwnd(), dc.get());
    });
}

void MyImageWindow::ReleaseImage() {
    capture_->InitHWndImage();
    if (kept_) kept_->KeepForNextCapture();
}

void MyImageWindow::KeepMemoryIn(KeptCaptureMemory* kept) {
    kept_ = kept;
    // A null kept clears both pointers together, so the capture holds none of the memory it was
    // lent.
    capture_->SetGrabBuffer(kept ? &kept->grab() : nullptr);
    capture_->SetSpareImage(kept ? &kept->spare() : nullptr);
}

}  // namespace vistrel

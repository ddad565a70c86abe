#include "capture/overlay/my_image_window.h"

#include "capture/output/my_screen_shot.h"
#include "capture/overlay/my_draw_window.h"
#include "capture/overlay/selection_window_default.h"
#include "win32/scoped.h"

namespace vistrel {

LRESULT CALLBACK MyImageWindow::Procedure(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    try {
        MyImageWindow* self = WindowObject<MyImageWindow>(wnd, msg, lp);
        const MyDrawWindow* surface = self ? self->surface_ : nullptr;
        switch (msg) {
            case WM_PAINT: {
                if (self && surface && surface->overlay.visible() && surface->stillImageOn()) {
                    self->DrawDisplayBMP();
                    if (!self->window.visible()) self->window.Show();
                    ValidateRect(wnd, nullptr);
                    return 0;
                }
                if (self && self->window.visible() && !(surface && surface->menuOpen)) self->window.Hide();
                return DefWindowProcW(wnd, msg, wp, lp);
            }
            case WM_ERASEBKGND: return 0;
            default: return SelectionWindowDefault(wnd, msg, wp, lp, surface ? surface->overlay.hwnd() : nullptr);
        }
    } catch (...) {
        return 0;
    }
}

MyImageWindow::MyImageWindow(HINSTANCE module, const wchar_t* title, HWND owner)
    : capture_(std::make_unique<MyScreenShot>()) {
    const WindowClassSpec cls{
        kImageClass, Procedure, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, nullptr, LoadIconW(nullptr, IDI_WINLOGO),
        nullptr};
    window.Create(module, cls, title, owner, this);
}

MyImageWindow::~MyImageWindow() {
    ReleaseWindowObject(window.hwnd());
    log_.Line("MyImageWindow::~MyImageWindow");
}

void MyImageWindow::SetTrace(const TraceLog& log) {
    log_ = log;
    capture_->SetTrace(log);
}

bool MyImageWindow::GetDisplayBMP(RECT area, bool withCursor) {
    return Traced(log_, "MyImageWindow::GetDisplayBMP", [&] {
        capture_->SetDrawCursor(withCursor);
        (void)capture_->GetHWndImage(GetDesktopWindow(), area, false);
        return true;
    });
}

bool MyImageWindow::DrawDisplayBMP() {
    return Traced(log_, "MyImageWindow::DrawDisplayBMP", [&] {
        win32::WindowDc dc(window.hwnd());
        if (dc) capture_->DrawBMP(window.hwnd(), dc.get());
        return true;
    });
}

void MyImageWindow::ReleaseImage() {
    capture_->InitHWndImage();
}

}  // namespace vistrel

/*
 * Runs selection mode on a stack of topmost windows: a nearly transparent overlay that takes the
 * input, the frame below it, and an optional backdrop with a still picture of the screen. Mouse
 * messages become screen points, the geometry functions change the shared selection with them, and
 * DrawWindow makes the frame follow. SetSelectMode enters and leaves the mode: it takes the
 * picture first, then has the windows placed and shown or hidden, and tells the listener last.
 * SaveBmp passes the selection to the save pipeline together with this object, whose surface
 * methods make the overlay and frame transparent and bring them back.
 */
#include "capture/overlay/my_draw_window.h"

#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "capture/overlay/mode_marks.h"
#include "capture/overlay/my_image_window.h"
#include "capture/resources/command_ids.h"
#include "win32/scoped.h"

namespace vistrel {

namespace {

constexpr LONG kSelectionStyle = static_cast<LONG>(WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
// Leaves position, size and activation alone, so a SetWindowPos call with these flags changes only
// the z-order and its four zeros are ignored.
constexpr UINT kNoMoveSize = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;

// Replaces the whole window style, so a caption or border goes, but only adds to the extended
// style. The layered bit has to be there before an alpha can take effect, which is why the
// constructor calls this before UpdateOverlayAlpha.
void MakeTopmostPopup(HWND wnd, bool layered) {
    SetWindowLongW(wnd, GWL_STYLE, kSelectionStyle);
    if (layered) SetWindowLongW(wnd, GWL_EXSTYLE, GetWindowLongW(wnd, GWL_EXSTYLE) | WS_EX_LAYERED);
}

Point ToPoint(POINT p) {
    return {p.x, p.y};
}

// Screen position of a mouse message of the overlay window.
Point MessagePoint(HWND overlay, LPARAM lp) {
    // The signed macros keep negative coordinates, which a captured drag can deliver. With the
    // overlay's left edge at -1920, client x 100 becomes screen x -1820.
    POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    ClientToScreen(overlay, &pt);
    return ToPoint(pt);
}

// Compares processes, not handles, so menus and dialogs of this program count as its own too.
bool OwnWindow(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process == GetCurrentProcessId();
}

// The deepest visible window at screen point `p` among the top-level windows of other programs, in z-order.
HWND ForeignWindowAt(POINT p) {
    // Goes from the top of the z-order downwards, so the first window that passes the tests is the
    // one seen at the point.
    for (HWND top = GetTopWindow(nullptr); top; top = GetWindow(top, GW_HWNDNEXT)) {
        RECT r;
        if (OwnWindow(top) || !IsWindowVisible(top) || !GetWindowRect(top, &r) || !PtInRect(&r, p)) continue;
        HWND window = top;
        // ChildWindowFromPointEx looks only at direct children and wants client coordinates, so
        // the point is converted anew at each level. It returns the window itself where no child
        // lies, and null outside the client area, such as on a title bar; both end the descent
        // here.
        for (;;) {
            POINT client = p;
            ScreenToClient(window, &client);
            HWND child = ChildWindowFromPointEx(window, client, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
            if (!child || child == window) return window;
            window = child;
        }
    }
    return nullptr;
}

}  // namespace

// Members are initialised in the order of their declaration: log_ copies the parameter before
// saver_ moves from it, and keptCapture_ exists before saver_ receives it.
MyDrawWindow::MyDrawWindow(HINSTANCE module, const wchar_t* title, HCURSOR classCursor, TraceLog log,
                           SettingsView settings, SettingsWriter& writer, MyImageWindow* backdrop, HWND owner)
    : log_(log),
      setting_(settings),
      writer_(writer),
      backdrop_(backdrop),
      saver_(std::move(log), settings, writer, keptCapture_) {
    // Registered before the window is created, so that its first messages already find their
    // handlers.
    HandleOverlayInput();
    // Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK, and saving or leaving by double
    // click would not work.
    const win32::WindowClass cls{kOverlayClass, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, nullptr,
                                 LoadIconW(nullptr, IDI_WINLOGO), classCursor};
    overlay_.Create(module, cls, title, owner);
    Traced(log_, "MyDrawWindow::MyDrawWindow", [&] {
        if (backdrop_) {
            MakeTopmostPopup(backdrop_->window.hwnd(), false);
            SetWindowPos(backdrop_->window.hwnd(), HWND_TOPMOST, 0, 0, 0, 0, kNoMoveSize);
        }
        MakeTopmostPopup(overlay_.hwnd(), true);
        SetWindowPos(overlay_.hwnd(), HWND_TOPMOST, 0, 0, 0, 0, kNoMoveSize);
        UpdateOverlayAlpha();
        screen_ = getDisplaySize();
        PlaceOnVirtualScreen();
        CreateDrawAreaWindow(owner, module, title, classCursor);
        // selectMode_ is still false here, so this hides the windows and releases the backdrop's
        // image instead of placing anything.
        SetSizePos();
        InitPoint();
    });
    if (backdrop_) {
        // From here on the backdrop holds pointers into this object; the destructor takes both
        // back.
        backdrop_->SetSurface(this);
        backdrop_->KeepMemoryIn(&keptCapture_);
    }
}

void MyDrawWindow::HandleOverlayInput() {
    const auto handled = [](WPARAM, LPARAM) -> LRESULT { return 0; };
    overlay_.OnMessage(WM_ERASEBKGND, handled);
    // Counted as handled, because the default handling would put the class cursor back over the
    // shape SetCurStyle has chosen.
    overlay_.OnMessage(WM_SETCURSOR, handled);
    // With WM_SETCURSOR swallowed, the selection's cursor would otherwise stay while a menu is
    // open.
    overlay_.OnMessage(WM_INITMENUPOPUP, [](WPARAM, LPARAM) -> LRESULT {
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        return 0;
    });
    // Runs for every key: MoveAreaWindow reads the state of the arrow keys itself, so the key in
    // the message is not needed.
    overlay_.OnMessage(WM_KEYDOWN, [this](WPARAM, LPARAM) -> LRESULT {
        MoveAreaWindow();
        return 0;
    });
    overlay_.OnMessage(WM_MOUSEMOVE, [this](WPARAM, LPARAM lp) -> LRESULT {
        // The shape is worked out before the drag below moves the frame, so it is judged by the
        // frame as the user saw it.
        SetCurStyle(MessagePoint(overlay_.hwnd(), lp));
        GetDrawMovePos(MessagePoint(overlay_.hwnd(), lp));
        return 0;
    });
    overlay_.OnMessage(WM_LBUTTONDOWN, [this](WPARAM, LPARAM lp) -> LRESULT {
        GetDrawStartPos(MessagePoint(overlay_.hwnd(), lp));
        return 0;
    });
    overlay_.OnMessage(WM_LBUTTONUP, [this](WPARAM, LPARAM lp) -> LRESULT {
        GetDrawEndPos(MessagePoint(overlay_.hwnd(), lp));
        return 0;
    });
    overlay_.OnMessage(WM_LBUTTONDBLCLK, [this](WPARAM, LPARAM) -> LRESULT {
        // Saves before leaving, because SaveBmp refuses once the frame is hidden. The first click
        // of the pair has by now passed through GetDrawStartPos and GetDrawEndPos.
        if (setting_.saveOnDoubleClick()) SaveBmp(IDM_ACCEL_SAVE_FIRST);
        if (setting_.leaveOnDoubleClick()) SetSelectMode(false);
        return 0;
    });
    overlay_.OnMessage(WM_MOUSEWHEEL, [this](WPARAM wp, LPARAM lp) -> LRESULT {
        ForwardMouseWheel(wp, lp);
        return 0;
    });
}

MyDrawWindow::PromptHold::PromptHold(MyDrawWindow& draw) : draw_(draw) {
    // The overlay must not hide the question, and nothing may enter selection mode while it is open.
    draw_.busy_ = true;
    // Set before the mode is left, or SetSizePos would release the picture on the way out.
    draw_.keepImage_ = true;
    draw_.SetSelectMode(false);
}

MyDrawWindow::PromptHold::~PromptHold() {
    // Must be cleared first, since SetSelectMode(true) returns at once while it is set. keepImage_
    // in turn stays set until the mode is back, so that the old picture is drawn and no new one
    // taken.
    draw_.busy_ = false;
    draw_.SetSelectMode(true);
    draw_.keepImage_ = false;
}

void MyDrawWindow::TrackContextMenu(const std::function<HMENU()>& build) {
    menuOpen_ = true;
    const HMENU menu = build();
    const auto track = [&] {
        POINT pt;
        // The owner of a popup menu must be the foreground window, or the menu stays open when the
        // user clicks elsewhere. If that fails, no menu is shown.
        if (!GetCursorPos(&pt) || !SetForegroundWindow(overlay_.hwnd())) return;
        TrackPopupMenu(menu, TPM_NOANIMATION | TPM_RIGHTBUTTON, pt.x, pt.y, 0, overlay_.hwnd(), nullptr);
    };
    if (!stillImageOn()) {
        track();
    } else {
        overlay_.Hide();
        track();
        overlay_.Show();
        // The backdrop's visibility decides: if it was hidden while the menu was open, this hides
        // the overlay again, and the frame with it.
        Shows(backdrop_ && backdrop_->window.visible(), setting_.stillImage());
    }
    InvalidateRect(overlay_.hwnd(), nullptr, FALSE);
    UpdateWindow(overlay_.hwnd());
    if (backdrop_) {
        InvalidateRect(backdrop_->window.hwnd(), nullptr, FALSE);
        UpdateWindow(backdrop_->window.hwnd());
    }
    menuOpen_ = false;
}

void MyDrawWindow::ReapplyOverlayAlpha() {
    overlay_.SetAlpha(overlayAlpha_);
}

void MyDrawWindow::OnCommands(int first, int last, win32::Window::CommandHandler handler) {
    overlay_.OnCommands(first, last, std::move(handler));
}

void MyDrawWindow::ForgetCommands(int first, int last) {
    overlay_.ForgetCommands(first, last);
}

void MyDrawWindow::OnMessage(UINT message, win32::Window::MessageHandler handler) {
    overlay_.OnMessage(message, std::move(handler));
}

// The backdrop is unhooked while keptCapture_ still exists, and the area is stored before the
// members, the frame among them, are destroyed.
MyDrawWindow::~MyDrawWindow() {
    if (backdrop_) {
        backdrop_->SetSurface(nullptr);
        backdrop_->KeepMemoryIn(nullptr);
    }
    Traced(log_, "MyDrawWindow::~MyDrawWindow", [&] { StoreBeforeArea(); });
}

void MyDrawWindow::StoreBeforeArea() {
    if (!frame_.exists()) return;
    const Rect r = frame_.rect();
    // Only the selection: the lists were stored when they changed, and the settings program may have changed
    // them in the file since.
    writer_.SaveLastArea({r.left, r.top, RectWidth(r), RectHeight(r)});
}

Rect MyDrawWindow::getDisplaySize() {
    return Traced(log_, "MyDrawWindow::getDisplaySize", [] {
        const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
        const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
        // The system gives a width and height, while Rect holds edges. A 1920-wide monitor left of
        // a 2560-wide primary one gives left -1920 and width 4480, hence right 2560.
        return Rect{left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    });
}

// Keeps the depth of the last display device that has a current mode. With none the result is 0,
// which UpdateOverlayAlpha treats like the other depths below 32.
int MyDrawWindow::getScreenColorBitCnt() {
    return Traced(log_, "MyDrawWindow::getScreenColorBitCnt", [] {
        int bits = 0;
        DISPLAY_DEVICEW device{};
        device.cb = sizeof device;
        for (DWORD i = 0; EnumDisplayDevicesW(nullptr, i, &device, 0); ++i) {
            DEVMODEW mode{};
            mode.dmSize = sizeof mode;
            if (EnumDisplaySettingsW(device.DeviceName, ENUM_CURRENT_SETTINGS, &mode)) bits = mode.dmBitsPerPel;
            device = {};
            device.cb = sizeof device;
        }
        return bits;
    });
}

bool MyDrawWindow::SetTaskIcon(SelectModeListener* listener) {
    return Traced(log_, "MyDrawWindow::SetTaskIcon", [&] {
        listener_ = listener;
        return true;
    });
}

bool MyDrawWindow::stillImageOn() const {
    return setting_.stillImage();
}

void MyDrawWindow::UpdateOverlayAlpha() {
    // At alpha 0 the system passes the mouse through to the windows below (ForwardMouseWheel and the save rely on
    // it); 1 is the least at which the overlay still takes the input of selection mode. Below 32 bits per pixel the
    // program has always used 5: that is still less than one step of a 5-bit colour channel (8 of 255), so at those
    // depths too the overlay changes no pixel that shows.
    overlayAlpha_ = getScreenColorBitCnt() < 32 ? 5 : 1;
    overlay_.SetAlpha(overlayAlpha_);
}

// Relies on screen_ being up to date. Backdrop and overlay get the same rectangle, so the picture
// lies exactly over the screen it shows.
void MyDrawWindow::PlaceOnVirtualScreen() {
    const int w = RectWidth(screen_), h = RectHeight(screen_);
    if (backdrop_) {
        backdrop_->window.Resize(w, h);
        backdrop_->window.Move(screen_.left, screen_.top);
    }
    overlay_.Resize(w, h);
    overlay_.Move(screen_.left, screen_.top);
}

bool MyDrawWindow::CreateDrawAreaWindow(HWND owner, HINSTANCE module, const wchar_t* title, HCURSOR cursor) {
    return Traced(log_, "MyDrawWindow::CreateDrawAreaWindow", [&] {
        // While the overlay is hidden (a context menu over the still image) the frame is painted without a trace.
        const auto paint = [this] {
            overlay_.visible() ? static_cast<void>(DrawAreaWindow()) : frame_.Fill(lineColor_);
        };
        return frame_.Create(module, title, cursor, owner, paint, [this] { return overlay_.hwnd(); });
    });
}

bool MyDrawWindow::SetSizePos() {
    return Traced(log_, "MyDrawWindow::SetSizePos", [&] {
        if (selectMode_) {
            // Monitors may have changed since the last time.
            screen_ = getDisplaySize();
            UpdateOverlayAlpha();
            PlaceOnVirtualScreen();
            MarkModeStep(L"placed");
        }
        Shows(selectMode_, setting_.stillImage());
        // Released only after Shows has hidden the backdrop, and not at all while a prompt holds
        // the picture.
        if (!selectMode_ && !keepImage_ && backdrop_) backdrop_->ReleaseImage();
        return true;
    });
}

bool MyDrawWindow::Shows(bool show, bool stillImage) {
    return Traced(log_, "MyDrawWindow::Shows", [&] {
        auto showOrHide = [show](MyWindow& w) {
            show ? w.Show(false) : w.Hide();
            // Hidden windows are disabled as well, so they cannot take input.
            EnableWindow(w.hwnd(), show);
        };
        showOrHide(overlay_);
        const bool withBackdrop = backdrop_ && stillImage;
        if (show && !withBackdrop) {
            // In front at once, so that the keys go to it while the frame follows. Not before the backdrop shows:
            // under Wine the mouse then stays with the backdrop.
            SetForegroundWindow(overlay_.hwnd());
            MarkModeStep(L"front");
        }
        show ? frame_.Show() : frame_.Hide();
        frame_.Enable(show);
        if (backdrop_) {
            if (stillImage) {
                showOrHide(backdrop_->window);
            } else {
                // With the still image off the backdrop goes whatever `show` says, which also
                // covers the setting being switched off while the backdrop was visible.
                backdrop_->window.Hide();
                EnableWindow(backdrop_->window.hwnd(), FALSE);
            }
        }
        MarkModeStep(L"shown");
        if (show) {
            // Backdrop lowest, the frame above it, the overlay on top; then the overlay takes the keys.
            if (withBackdrop) SetWindowPos(backdrop_->window.hwnd(), HWND_TOPMOST, 0, 0, 0, 0, kNoMoveSize);
            frame_.RaiseToTopmost();
            // Each raise puts its window above the topmost ones raised before, so the order of
            // these calls is the order of the stack.
            SetWindowPos(overlay_.hwnd(), HWND_TOPMOST, 0, 0, 0, 0, kNoMoveSize);
            MarkModeStep(L"raised");
            SetActiveWindow(overlay_.hwnd());
            SetForegroundWindow(overlay_.hwnd());
            if (withBackdrop) MarkModeStep(L"front");
        }
        return true;
    });
}

bool MyDrawWindow::SetSelectMode(bool on) {
    try {
        // While a question is open, a request to enter is dropped yet reported as success. Leaving
        // still goes through, as PromptHold itself needs.
        if (busy_ && on) return true;
        MarkModeStep(L"begin");
        // A drag under way is abandoned, since the release of its button may never reach the
        // overlay.
        sel_.dragging = false;
        selectMode_ = on;
        if (on && setting_.stillImage() && backdrop_) {
            if (!keepImage_) {
                // The picture must cover the screen the windows are about to be placed on.
                screen_ = getDisplaySize();
                backdrop_->ReleaseImage();
                // Taken before SetSizePos shows the windows, so on entering from outside the mode
                // neither overlay nor frame is in the picture.
                backdrop_->GetDisplayBMP({screen_.left, screen_.top, screen_.right, screen_.bottom},
                                         setting_.captureCursor());
            }
            backdrop_->DrawDisplayBMP();
            MarkModeStep(L"still");
        }
        const bool placed = SetSizePos();
        // The notification-area icon last: the shell takes its time to change it, which the windows need not wait
        // for.
        if (listener_) listener_->SelectModeChanged(on);
        MarkModeStep(L"tray");
        return placed;
    } catch (...) {
        log_.Error();
        return false;
    }
}

bool MyDrawWindow::ToggleSelectMode() {
    selectMode_ = !selectMode_;
    return SetSelectMode(selectMode_);
}

void MyDrawWindow::LoadBeforeArea() {
    const StoredArea last = setting_.lastArea();
    RestoreArea(sel_, {last.left, last.top}, last.width, last.height);
    sel_.lastCursor = sel_.start;
    lineColor_ = static_cast<COLORREF>(setting_.dragLineColor());
    // Cleared before DrawWindow, whose ApplyFixedSize would otherwise work on the restored area
    // with a size set earlier.
    sel_.fixedWidth = sel_.fixedHeight = 0;
    DrawWindow();
}

void MyDrawWindow::PlaceFrame() {
    // Placed right below the overlay each time: moving a topmost window may raise it above its topmost siblings.
    frame_.Place(FrameRect(sel_), setting_.lineBold(), overlay_.hwnd());
}

// Brings the frame in line with sel_. Drags, restored areas and SelectRect all end here;
// MoveAreaWindow places the frame itself and so skips ApplyFixedSize. An empty selection hides the
// frame.
bool MyDrawWindow::DrawWindow() {
    return Traced(log_, "MyDrawWindow::DrawWindow", [&] {
        ApplyFixedSize(sel_);
        if (IsEmpty(sel_)) {
            if (frame_.visible()) frame_.Hide();
        } else {
            PlaceFrame();
            if (!frame_.visible()) {
                // Never activated: the overlay keeps the keys and the mouse capture of a drag.
                frame_.Show();
                // The newly shown frame must not end up above the overlay, which has to go on
                // receiving the mouse.
                SetWindowPos(overlay_.hwnd(), HWND_TOPMOST, 0, 0, 0, 0, kNoMoveSize);
            }
        }
        frame_.Repaint();
        return true;
    });
}

bool MyDrawWindow::DrawAreaWindow() {
    return Traced(log_, "MyDrawWindow::DrawAreaWindow", [&] {
        frame_.Fill(lineColor_);
        return true;
    });
}

Rect MyDrawWindow::AreaWindowRect() const {
    return frame_.rect();
}

// Only stores the numbers; the frame takes them on at the next DrawWindow.
void MyDrawWindow::SetFixedSize(int width, int height) {
    sel_.fixedWidth = width;
    sel_.fixedHeight = height;
}

void MyDrawWindow::SetFixedRatio(int width, int height) {
    sel_.ratioWidth = width;
    sel_.ratioHeight = height;
}

// The rectangle still passes through ApplyFixedSize in DrawWindow, so a fixed size set earlier
// applies to it as well.
void MyDrawWindow::SelectRect(Rect r) {
    sel_.start = {r.left, r.top};
    sel_.end = {r.right, r.bottom};
    lineColor_ = static_cast<COLORREF>(setting_.selectedLineColor());
    DrawWindow();
}

Point MyDrawWindow::CursorPos() const {
    POINT p{};
    GetCursorPos(&p);
    return ToPoint(p);
}

bool MyDrawWindow::InitPoint() {
    return Traced(log_, "MyDrawWindow::InitPoint", [&] {
        // Qualified because the plain name would find this member function, which hides the free
        // one.
        vistrel::InitPoint(sel_, screen_);
        return true;
    });
}

bool MyDrawWindow::SetCurStyle() {
    return SetCurStyle(CursorPos());
}

bool MyDrawWindow::SetCurStyle(Point cursor) {
    return Traced(log_, "MyDrawWindow::SetCurStyle", [&] {
        const Rect frame = frame_.visible() ? frame_.rect() : Rect{};
        const CursorShape shape = TrackCursor(sel_, frame_.visible(), frame, cursor);
        // Hides the parameter of the same name from here on; TrackCursor has already used the
        // point.
        HCURSOR cursor = nullptr;
        switch (shape) {
            case CursorShape::SizeAll: cursor = LoadCursorW(nullptr, IDC_SIZEALL); break;
            case CursorShape::SizeNESW: cursor = LoadCursorW(nullptr, IDC_SIZENESW); break;
            case CursorShape::SizeNWSE: cursor = LoadCursorW(nullptr, IDC_SIZENWSE); break;
            case CursorShape::SizeWE: cursor = LoadCursorW(nullptr, IDC_SIZEWE); break;
            case CursorShape::SizeNS: cursor = LoadCursorW(nullptr, IDC_SIZENS); break;
            case CursorShape::Custom: cursor = LoadCursorW(overlay_.module(), MAKEINTRESOURCEW(IDC_SELECTION)); break;
        }
        // Null when the shape has no case above or its cursor could not be loaded; the current
        // cursor then stays.
        if (cursor) SetCursor(cursor);
        return true;
    });
}

bool MyDrawWindow::GetDrawStartPos(Point cursor) {
    return Traced(log_, "MyDrawWindow::GetDrawStartPos", [&] {
        if (BeginDrag(sel_, cursor)) frame_.Collapse();
        return DrawWindow();
    });
}

bool MyDrawWindow::GetDrawMovePos(Point cursor) {
    return Traced(log_, "MyDrawWindow::GetDrawMovePos", [&] {
        // Moves for which DragTo returns false leave colour and frame alone, so plain pointer
        // movement causes no repainting.
        if (DragTo(sel_, cursor)) {
            lineColor_ = static_cast<COLORREF>(setting_.dragLineColor());
            DrawWindow();
        }
        return true;
    });
}

bool MyDrawWindow::GetDrawEndPos(Point cursor) {
    return Traced(log_, "MyDrawWindow::GetDrawEndPos", [&] {
        EndDrag(sel_, cursor);
        lineColor_ = static_cast<COLORREF>(setting_.selectedLineColor());
        DrawWindow();
        // Cleared last, so that DrawWindow still works on the selection as EndDrag left it.
        sel_.dragging = false;
        return true;
    });
}

bool MyDrawWindow::MoveAreaWindow() {
    return Traced(log_, "MyDrawWindow::MoveAreaWindow", [&] {
        const auto down = [](int vk) { return GetKeyState(vk) < 0; };
        // All four keys are read in one go, so holding Up and Left together passes both directions
        // to a single move.
        MoveByKeys(sel_, {down(VK_UP), down(VK_DOWN), down(VK_LEFT), down(VK_RIGHT)}, setting_.keyStep());
        PlaceFrame();
        frame_.Repaint();
        return true;
    });
}

void MyDrawWindow::ForwardMouseWheel(WPARAM wp, LPARAM lp) {
    POINT p;
    if (!GetCursorPos(&p)) return;
    overlay_.SetAlpha(0);  // let WindowFromPoint see what lies under the overlay
    HWND target = WindowFromPoint(p);
    // Restored right after the lookup: at alpha 0 clicks would fall through to the windows below.
    overlay_.SetAlpha(overlayAlpha_);
    // Some systems (Wine) still find the overlay at alpha 0; a wheel turn posted back to it would come round for
    // ever and starve the mouse and keys. The window under this program's windows gets it instead.
    if (!target || OwnWindow(target)) target = ForeignWindowAt(p);
    // WM_MOUSEWHEEL carries screen coordinates, so lp suits any target unchanged. Posting instead
    // of sending keeps a hanging program from blocking the overlay.
    if (target) PostMessageW(target, WM_MOUSEWHEEL, wp, lp);
}

// Makes the windows transparent instead of hiding them, so z-order and activation stay as they
// are. ShowAfterCapture must follow, or the overlay takes no more mouse input.
void MyDrawWindow::HideForCapture() {
    overlay_.SetAlpha(0);
    frame_.SetTransparent(true);
}

void MyDrawWindow::ShowAfterCapture() {
    frame_.SetTransparent(false);
    overlay_.SetAlpha(overlayAlpha_);
}

void MyDrawWindow::RepaintFrame() {
    frame_.Repaint();
}

bool MyDrawWindow::SaveBmp(int command) {
    return Traced(log_, "MyDrawWindow::SaveBmp", [&] {
        // A visible frame is required whatever the command, so nothing is saved outside selection
        // mode.
        if (!frame_.visible()) return false;
        SaveArea at;
        at.screen = {screen_.left, screen_.top, screen_.right, screen_.bottom};
        if (!IsEmpty(sel_)) {
            // The same rectangle PlaceFrame works from, so the saved area agrees with the frame on
            // screen. With an empty selection at.selection stays as SaveArea initialises it.
            const Rect r = FrameRect(sel_);
            at.selection = RECT{r.left, r.top, r.right, r.bottom};
        }
        at.frameColor = lineColor_;
        at.menuScale = menuSaveScale_;
        return saver_.Save(command, at, *this);
    });
}

}  // namespace vistrel

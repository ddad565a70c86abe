// Selection mode: the overlay window that takes all input, the colour-keyed
// frame window that shows the selected rectangle, and the selection itself.
// The overlay window's messages go to the procedure its owner gives.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "capture/output/save_pipeline.h"
#include "capture/overlay/my_window.h"
#include "capture/overlay/select_mode_listener.h"
#include "capture/overlay/selection_geometry.h"
#include "capture/trace/trace_log.h"

namespace vistrel {

class MySetting;
class MyImageWindow;

inline constexpr wchar_t kOverlayClass[] = L"VistrelDummy";
inline constexpr wchar_t kAreaClass[] = L"VistrelArea";

class MyDrawWindow final : public SelectionSurface {
public:
    // The overlay window is made with `overlayProcedure`, which finds `overlayObject` through WindowObject.
    MyDrawWindow(HINSTANCE module, const wchar_t* title, HCURSOR classCursor, TraceLog log, MySetting* setting,
                 MyImageWindow* backdrop, HWND owner, WNDPROC overlayProcedure, void* overlayObject);
    ~MyDrawWindow();
    MyDrawWindow(const MyDrawWindow&) = delete;
    MyDrawWindow& operator=(const MyDrawWindow&) = delete;

    [[nodiscard]] Rect getDisplaySize();
    [[nodiscard]] int getScreenColorBitCnt();
    // The listener told of every change of mode; null for none.
    bool SetTaskIcon(SelectModeListener* listener);

    bool SetSelectMode(bool on) override;
    bool ToggleSelectMode();
    bool SetSizePos();
    bool Shows(bool show, int stillImageMode);
    void LoadBeforeArea();
    // Writes the frame's place and size as section "Before", the selection the next start begins with. Nothing
    // is written once the frame window is gone.
    void StoreBeforeArea();
    bool DrawWindow();
    bool DrawAreaWindow();

    // Mouse and keys of selection mode. The mouse handlers take the position
    // that came with the mouse message: by the time a busy program handles a
    // press, the pointer may already be elsewhere.
    bool InitPoint();
    bool SetCurStyle();  // at the pointer's current position
    bool SetCurStyle(Point cursor);
    bool GetDrawStartPos(Point cursor);
    bool GetDrawMovePos(Point cursor);
    bool GetDrawEndPos(Point cursor);
    bool MoveAreaWindow();
    void ForwardMouseWheel(WPARAM wp, LPARAM lp);

    // Saves the selection or the whole screen as the command says.
    bool SaveBmp(int command);

    // For the run-time menus.
    [[nodiscard]] Rect AreaWindowRect() const;
    void SetFixedSize(int width, int height);
    void SetFixedRatio(int width, int height);
    // Puts the selection on a rectangle, drawn as a finished selection.
    void SelectRect(Rect r);

    [[nodiscard]] bool selectMode() const { return selectMode_; }
    [[nodiscard]] const Selection& selection() const { return sel_; }
    [[nodiscard]] HWND areaHwnd() const { return area_.hwnd(); }
    [[nodiscard]] BYTE overlayAlpha() const { return overlayAlpha_; }
    [[nodiscard]] bool stillImageOn() const;

    MyWindow overlay;
    bool busy = false;       // a menu prompt is open: no entering selection mode, no tray clicks
    bool keepImage = false;  // keep the still image across leaving and entering
    int menuSaveScale = -1;  // percent from the save-scale menu; -1: the settings decide
    // A context menu is being built or shown: the backdrop does not hide itself. Also on from the start until the
    // first context menu has closed.
    bool menuOpen = true;

private:
    static LRESULT CALLBACK AreaProcedure(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
    bool CreateDrawAreaWindow(HWND owner, HINSTANCE module, const wchar_t* title, HCURSOR cursor);
    void UpdateOverlayAlpha();
    void PlaceOnVirtualScreen();
    void KeepAreaBelowOverlay() const;
    void HideForCapture() override;
    void ShowAfterCapture() override;
    void RepaintFrame() override;
    [[nodiscard]] Point CursorPos() const;

    TraceLog log_;
    MySetting* setting_;
    MyImageWindow* backdrop_;
    SelectModeListener* listener_ = nullptr;
    MyWindow area_;
    Rect screen_;
    bool selectMode_ = false;
    Selection sel_;
    COLORREF lineColor_ = 0;
    COLORREF fillColor_ = RGB(255, 255, 255);
    BYTE overlayAlpha_ = 1;
    SavePipeline saver_;
};

}  // namespace vistrel

// Selection mode: the overlay window that takes all input, the frame that
// shows the selected rectangle, and the selection itself.
// The overlay handles the mouse and keys of selection mode itself; the
// program's shell and the run-time menus register their commands and
// messages with it.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "capture/output/kept_capture_memory.h"
#include "capture/output/save_pipeline.h"
#include "capture/overlay/my_window.h"
#include "capture/overlay/select_mode_listener.h"
#include "capture/overlay/selection_frame.h"
#include "capture/overlay/selection_geometry.h"
#include "capture/settings/settings_view.h"
#include "capture/trace/trace_log.h"

namespace vistrel {

class MyImageWindow;

inline constexpr wchar_t kOverlayClass[] = L"VistrelDummy";

class MyDrawWindow final : public SelectionSurface {
public:
    MyDrawWindow(HINSTANCE module, const wchar_t* title, HCURSOR classCursor, TraceLog log, SettingsView settings,
                 SettingsWriter& writer, MyImageWindow* backdrop, HWND owner);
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
    bool Shows(bool show, bool stillImage);
    void LoadBeforeArea();
    // Writes the frame's place and size as section "Before", the selection the next start begins with. Nothing
    // is written once the frame's windows are gone.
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
    // Where a save that could not make every output is told; null for nowhere.
    void ReportSaveFailuresTo(SaveFailureListener* listener) { saver_.ReportFailuresTo(listener); }

    // Commands and messages of the overlay window that others handle.
    void OnCommands(int first, int last, win32::Window::CommandHandler handler);
    void ForgetCommands(int first, int last);
    void OnMessage(UINT message, win32::Window::MessageHandler handler);

    // Shows the context menu that `build` makes at the pointer and waits until it closes. With the still image on,
    // the overlay steps aside meanwhile, so that the menu shows above the picture.
    void TrackContextMenu(const std::function<HMENU()>& build);
    // The alpha of the overlay set again (after the settings were taken over).
    void ReapplyOverlayAlpha();
    // The percentage of the save-scale menu for the following saves; -1: the settings decide.
    void SetMenuSaveScale(int percent) { menuSaveScale_ = percent; }

    // While a menu's question is open: selection mode is off, nothing switches it on (hotkey, tray clicks) and the
    // still image is kept; when the hold ends, selection mode comes back with the same picture.
    class PromptHold {
    public:
        explicit PromptHold(MyDrawWindow& draw);
        ~PromptHold();
        PromptHold(const PromptHold&) = delete;
        PromptHold& operator=(const PromptHold&) = delete;

    private:
        MyDrawWindow& draw_;
    };
    [[nodiscard]] PromptHold HoldForPrompt() { return PromptHold(*this); }

    // For the run-time menus.
    [[nodiscard]] Rect AreaWindowRect() const;
    void SetFixedSize(int width, int height);
    void SetFixedRatio(int width, int height);
    // Puts the selection on a rectangle, drawn as a finished selection.
    void SelectRect(Rect r);

    [[nodiscard]] bool selectMode() const { return selectMode_; }
    [[nodiscard]] const Selection& selection() const { return sel_; }
    [[nodiscard]] HWND overlayHwnd() const { return overlay_.hwnd(); }
    [[nodiscard]] bool overlayVisible() const { return overlay_.visible(); }
    [[nodiscard]] bool stillImageOn() const;
    // A menu's question is open (see HoldForPrompt).
    [[nodiscard]] bool busy() const { return busy_; }
    // A context menu is being built or shown: the backdrop does not hide itself. Also true from the start until
    // the first context menu has closed.
    [[nodiscard]] bool menuOpen() const { return menuOpen_; }

private:
    void HandleOverlayInput();
    bool CreateDrawAreaWindow(HWND owner, HINSTANCE module, const wchar_t* title, HCURSOR cursor);
    void UpdateOverlayAlpha();
    void PlaceOnVirtualScreen();
    // The frame around the selection, right below the overlay.
    void PlaceFrame();
    void HideForCapture() override;
    void ShowAfterCapture() override;
    void RepaintFrame() override;
    [[nodiscard]] Point CursorPos() const;

    MyWindow overlay_;
    bool busy_ = false;
    bool keepImage_ = false;  // keep the still image across leaving and entering
    int menuSaveScale_ = -1;
    bool menuOpen_ = true;
    TraceLog log_;
    SettingsView setting_;
    SettingsWriter& writer_;
    MyImageWindow* backdrop_;
    SelectModeListener* listener_ = nullptr;
    SelectionFrame frame_;
    Rect screen_;
    bool selectMode_ = false;
    Selection sel_;
    COLORREF lineColor_ = 0;
    BYTE overlayAlpha_ = 1;
    // Shared by the saves and the still image while captures follow each other.
    KeptCaptureMemory keptCapture_;
    SavePipeline saver_;
};

}  // namespace vistrel

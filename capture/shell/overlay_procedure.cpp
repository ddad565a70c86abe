/*
 * Receives the messages of the overlay window and turns them into calls on the drawing window, the
 * tray icon, the hotkey and the settings. Messages that must work without a drawing window are
 * handled first; the rest need one and get default handling until it exists. Menu and accelerator
 * commands go through Command, while changed settings go through TakeOverSettings. Closing goes
 * through Exit, which passes the end on to the main window.
 */
#include "capture/shell/overlay_procedure.h"

#include <windowsx.h>

#include "capture/overlay/my_draw_window.h"
#include "capture/resources/command_ids.h"
#include "capture/settings/my_setting.h"
#include "capture/shell/app.h"
#include "capture/shell/context_menu.h"
#include "capture/shell/hot_key_keeper.h"
#include "capture/shell/launch_commands.h"
#include "capture/shell/my_accelerator.h"
#include "capture/shell/my_task_tray.h"
#include "capture/shell/program_launches.h"
#include "capture/shell/settings_dialog_watch.h"

namespace vistrel {

namespace {

// Screen position of a mouse message of the overlay window.
Point MessagePoint(HWND wnd, LPARAM lp) {
    // The coordinates are signed: a low word of 0xFFFF means -1, a point just left of the client
    // area, not 65535.
    POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    ClientToScreen(wnd, &pt);
    return {pt.x, pt.y};
}

// Context-menu saves wait until the menu has vanished from the screen.
void SavePause(const MySetting& setting) {
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    const int wait = setting.waitTime;  // bounded when the settings are read
    // A wait of 250 gives two sleeps of 100 ms and a last one of 50.
    for (int i = 0; i < wait / 100; ++i) Sleep(100);
    Sleep(static_cast<DWORD>(wait % 100));
}

bool IsContextMenuSave(int id) {
    switch (id) {
        case IDM_SAVE_SELECTION:
        case IDM_SAVE_SCREEN:
        case IDM_SAVE_SELECTION_BMP:
        case IDM_SAVE_SELECTION_JPEG:
        case IDM_SAVE_SELECTION_GIF:
        case IDM_SAVE_SELECTION_PNG:
        case IDM_SAVE_SELECTION_CLIPBOARD:
        case IDM_SAVE_SCREEN_BMP:
        case IDM_SAVE_SCREEN_JPEG:
        case IDM_SAVE_SCREEN_GIF:
        case IDM_SAVE_SCREEN_PNG:
        case IDM_SAVE_SCREEN_CLIPBOARD: return true;
        default: return false;
    }
}

void Command(App& app, MyDrawWindow& draw, HWND wnd, int id, WPARAM wp, LPARAM lp) {
    // The range test relies on the accelerator save identifiers being consecutive; the
    // context-menu ones are listed one by one instead.
    if (id >= IDM_ACCEL_SAVE_FIRST && id <= IDM_ACCEL_SAVE_LAST) {
        draw.SaveBmp(id);
    } else if (IsContextMenuSave(id)) {
        SavePause(*app.setting);
        draw.SetCurStyle();
        draw.SaveBmp(id);
    } else if (id == IDM_ACCEL_OPEN_DIR || id == IDM_OPEN_IMAGE_FOLDER || id == IDM_OPEN_IMAGE_FOLDER_CONTEXT) {
        draw.SetSelectMode(false);
        OpenImgDir(app);
    } else if (id == IDM_END_SELECTION) {
        draw.SetSelectMode(false);
    } else if (id == IDM_EXIT) {
        // Sent, not posted, so Exit has already run when this returns and app.tray is gone.
        SendMessageW(wnd, WM_DESTROY, wp, lp);
    } else if (id == IDM_OPEN_SETTINGS) {
        draw.SetSelectMode(false);
        OpenSettingDlg(app);
    } else if (id == IDM_OPEN_HELP) {
        draw.SetSelectMode(false);
        OpenHelp(app, wnd);
    }
    // Anything else (the menu placeholders among them) does nothing here.
}

// What the settings program wrote applies from now on; the hotkey is taken anew unless a settings dialog is still
// open. When the file cannot be read again nothing else changes, but the user keeps a hotkey all the same.
void TakeOverSettings(App& app, MyDrawWindow& draw) {
    // Load comes before the hotkey is taken, so that the new combination is the one registered.
    const bool loaded = app.setting->Load();
    TakeHotKey(app);
    if (!loaded) {
        app.log.Error();
        return;
    }
    if (app.accelerator) (void)app.accelerator->Build(*app.setting);
    // Build destroys the previous table, so the handle kept for the message loop has to be fetched
    // again.
    app.currentAccel = app.accelerator ? app.accelerator->Handle() : nullptr;
    draw.overlay.SetAlpha(draw.overlayAlpha());
}

// WM_DESTROY and WM_CLOSE: remove the icon, store the serial number and end the loop.
void Exit(App& app, WPARAM wp, LPARAM lp) {
    app.exiting = true;
    EndMenu();  // a menu still open would outlive its program
    if (app.tray) {
        app.tray->Delete();
        // The drawing window must drop its pointer to the icon before the icon object is
        // destroyed. On a second pass app.tray is null and this whole step is skipped.
        if (app.drawWindow) app.drawWindow->SetTaskIcon(nullptr);
        app.tray.reset();
    }
    if (app.setting) app.setting->SaveFileNo();
    // The main window answers WM_DESTROY by posting the quit message, which ends the message loop.
    SendMessageW(app.mainWindow, WM_DESTROY, wp, lp);
}

}  // namespace

LRESULT CALLBACK OverlayProcedure(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    try {
        App* found = WindowObject<App>(wnd, msg, lp);
        if (!found) return DefWindowProcW(wnd, msg, wp, lp);
        App& app = *found;
        MyDrawWindow* draw = app.drawWindow;

        // RegisterWindowMessageW gives 0 on failure, and 0 is also WM_NULL, which the tray icon
        // posts to its owner window after a menu. The first test keeps that from passing for a new
        // taskbar.
        if (app.taskbarCreated && msg == app.taskbarCreated) {
            if (app.tray) app.tray->Add();
            if (draw) draw->SetSelectMode(false);
            return DefWindowProcW(wnd, msg, wp, lp);
        }

        switch (msg) {
            case WM_CREATE:
                app.taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
                app.contextMenu = GetSubMenu(LoadMenuW(app.module, MAKEINTRESOURCEW(IDR_CONTEXT_MENU)), 0);
                app.trayMenu = GetSubMenu(LoadMenuW(app.module, MAKEINTRESOURCEW(IDR_TRAY_MENU)), 0);
                return 0;
            case WM_DESTROY:
            // WM_CLOSE does not reach DefWindowProcW, which would destroy this window directly.
            case WM_CLOSE: Exit(app, wp, lp); return 0;
            // DefWindowProcW would erase with the class brush and set the class cursor, undoing
            // the cursor chosen on mouse moves.
            case WM_ERASEBKGND:
            case WM_SETCURSOR: return 0;
            case WM_INITMENUPOPUP: SetCursor(LoadCursorW(nullptr, IDC_ARROW)); return 0;
            case WM_HOTKEY:
                if (draw && wp == ID_MODE_HOTKEY) draw->ToggleSelectMode();
                return 0;
            default: break;
        }

        // From here on the drawing window is used without further null checks.
        if (!draw) return DefWindowProcW(wnd, msg, wp, lp);

        switch (msg) {
            case WM_CONTEXTMENU: ShowContextMenu(app, *draw); return 0;
            case WM_KEYDOWN: draw->MoveAreaWindow(); return 0;
            case WM_COMMAND: Command(app, *draw, wnd, LOWORD(wp), wp, lp); return 0;
            case WM_SETTINGS_PROGRAM_ENDED:
                // The settings are read only once Ended confirms that the program started here has
                // finished.
                if (app.settingsProgram && app.settingsProgram->Ended()) TakeOverSettings(app, *draw);
                return 0;
            case WM_SETTINGS_SAVED: TakeOverSettings(app, *draw); return 0;
            case WM_SETTINGS_DIALOG_ENDED:
                if (app.dialogWatch && app.dialogWatch->Ended()) TakeHotKey(app);
                return 0;
            case WM_TRAY_CALLBACK:
                if (!draw->busy) {
                    // For this callback the low word of lp is the mouse message, not a coordinate.
                    // The hotkey is retried before the click acts, because showing the menu may
                    // run the exit handler.
                    if (LOWORD(lp) == WM_LBUTTONDOWN || LOWORD(lp) == WM_RBUTTONDOWN) RetryHotKey(app);
                    if (LOWORD(lp) == WM_LBUTTONDOWN)
                        draw->ToggleSelectMode();
                    else if (LOWORD(lp) == WM_RBUTTONDOWN && app.tray)
                        app.tray->ShowMenu(app.trayMenu);
                }
                return 0;
            case WM_MOUSEMOVE:
                draw->SetCurStyle(MessagePoint(wnd, lp));
                draw->GetDrawMovePos(MessagePoint(wnd, lp));
                return 0;
            case WM_LBUTTONDOWN: draw->GetDrawStartPos(MessagePoint(wnd, lp)); return 0;
            case WM_LBUTTONUP: draw->GetDrawEndPos(MessagePoint(wnd, lp)); return 0;
            case WM_LBUTTONDBLCLK:
                // The two switches are independent. With both on, the save is called while
                // selection mode is still on, and the mode ends afterwards.
                if (SwitchOn(app.setting->dClickCapture)) draw->SaveBmp(IDM_ACCEL_SAVE_FIRST);
                if (SwitchOn(app.setting->dClickOff)) draw->SetSelectMode(false);
                return 0;
            case WM_MOUSEWHEEL: draw->ForwardMouseWheel(wp, lp); return 0;
            default: return DefWindowProcW(wnd, msg, wp, lp);
        }
    } catch (...) {
        // An exception must not pass through the system code that calls a window procedure, so the
        // message counts as handled.
        return 0;
    }
}

}  // namespace vistrel

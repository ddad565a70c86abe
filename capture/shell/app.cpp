#include "capture/shell/app.h"

#include "capture/resources/command_ids.h"
#include "capture/shell/launch_commands.h"
#include "win32/ui_language.h"
#include "win32/exception_barrier.h"

namespace vistrel {

namespace {

MySetting LoadedSettings() {
    MySetting setting(MySetting::ModuleFolder());
    // Whatever the file does not give keeps its default.
    setting.Load();
    return setting;
}

// The trace log of this run: a new file when tracing is on, and what an exception stopped at a window or a
// callback leaves in it.
TraceLog StartTrace(const MySetting& setting) {
    TraceLog log(setting.exeFolder() + L"Vistrel.log", setting.view().traceOn());
    if (log.on()) RemoveFile(log.path());
    win32::SetFailureReport([log] { log.Error(); });
    return log;
}

// Context-menu saves wait until the menu has vanished from the screen.
void SavePause(const MySetting& setting) {
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    const int wait = setting.view().savePauseMs();  // bounded when the settings are read
    for (int i = 0; i < wait / 100; ++i) Sleep(100);
    Sleep(static_cast<DWORD>(wait % 100));
}

constexpr int kContextMenuSaves[] = {
    IDM_SAVE_SELECTION,     IDM_SAVE_SCREEN,        IDM_SAVE_SELECTION_BMP,       IDM_SAVE_SELECTION_JPEG,
    IDM_SAVE_SELECTION_GIF, IDM_SAVE_SELECTION_PNG, IDM_SAVE_SELECTION_CLIPBOARD, IDM_SAVE_SCREEN_BMP,
    IDM_SAVE_SCREEN_JPEG,   IDM_SAVE_SCREEN_GIF,    IDM_SAVE_SCREEN_PNG,          IDM_SAVE_SCREEN_CLIPBOARD,
};

constexpr int kOpenImageFolder[] = {IDM_ACCEL_OPEN_DIR, IDM_OPEN_IMAGE_FOLDER, IDM_OPEN_IMAGE_FOLDER_CONTEXT};

// How often a settings file that could not be read is tried again.
constexpr UINT_PTR kSettingsRetryTimer = 1;
constexpr UINT kSettingsRetryMs = 2000;

}  // namespace

App::App(HINSTANCE module)
    : module_(module),
      title_(std::wstring(L"Vistrel") + L".exe"),
      setting_(LoadedSettings()),
      log_(StartTrace(setting_)),
      mainWindow_(module, title_.c_str()),
      imageWindow_(module, title_.c_str(), mainWindow_.hwnd(), log_),
      drawWindow_(module, title_.c_str(), LoadCursorW(module, MAKEINTRESOURCEW(IDC_SELECTION)), log_, setting_.view(),
                  setting_, &imageWindow_, mainWindow_.hwnd()),
      tray_(ShowInTray()),
      settingsProgram_(drawWindow_.overlayHwnd(), WM_SETTINGS_PROGRAM_ENDED),
      hotKeys_(drawWindow_.overlayHwnd(), WM_SETTINGS_DIALOG_ENDED, setting_.view(), settingsProgram_),
      saveFailures_(setting_.iniPath()),
      acceleratorBuilt_(accelerator_.Build(setting_.view())),
      currentAccel_(accelerator_.Handle()),
      ratioMenu_(&drawWindow_, setting_.view(), setting_, log_),
      fixSizeMenu_(&drawWindow_, setting_.view(), setting_, log_),
      scaleMenu_(&drawWindow_, setting_.view(), log_),
      windowMenu_(&drawWindow_, log_),
      menus_(module, {&ratioMenu_, &fixSizeMenu_, &scaleMenu_, &windowMenu_}) {
    HandleOverlayCommands();
    HandleOverlayMessages();
    HandleMainWindowMessages();
    // Registered once the icon shows, which tells the user when another program holds the combination.
    hotKeys_.ReportTo(tray_.get());
    hotKeys_.Take();
    saveFailures_.ReportTo(tray_.get());
    drawWindow_.ReportSaveFailuresTo(&saveFailures_);
    if (!setting_.fileRead() || setting_.filePathTooLong()) SettingsFileUnread();
}

std::unique_ptr<MyTaskTray> App::ShowInTray() {
    auto tray = std::make_unique<MyTaskTray>(WM_TRAY_CALLBACK, drawWindow_.overlayHwnd(), module_);
    tray->Add();
    drawWindow_.SetTaskIcon(tray.get());
    drawWindow_.LoadBeforeArea();
    drawWindow_.SetSelectMode(false);
    return tray;
}

int App::Run() {
    if (!acceleratorBuilt_) {
        MessageBoxW(nullptr, win32::UiText(IDS_ACCEL_FAILED).c_str(), win32::UiText(IDS_ERROR_CAPTION).c_str(), MB_OK);
        return 0;
    }
    if (!module_) {
        MessageBoxW(nullptr, win32::UiText(IDS_NO_MODULE).c_str(), win32::UiText(IDS_ERROR_CAPTION).c_str(), MB_OK);
        return 0;
    }
    const HWND overlay = drawWindow_.overlayHwnd();
    MSG msg{};
    while (!exiting_ && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // Read anew for every message: the table is rebuilt after the settings program closes.
        if (!currentAccel_ || !TranslateAcceleratorW(overlay, currentAccel_, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return msg.message == WM_QUIT ? static_cast<int>(msg.wParam) : 0;
}

void App::HandleOverlayCommands() {
    drawWindow_.OnCommands(IDM_ACCEL_SAVE_FIRST, IDM_ACCEL_SAVE_LAST, [this](int id) { drawWindow_.SaveBmp(id); });
    for (const int save : kContextMenuSaves) {
        drawWindow_.OnCommands(save, save, [this](int id) {
            SavePause(setting_);
            drawWindow_.SetCurStyle();
            drawWindow_.SaveBmp(id);
        });
    }
    for (const int open : kOpenImageFolder) {
        drawWindow_.OnCommands(open, open, [this](int) {
            drawWindow_.SetSelectMode(false);
            OpenImgDir(log_, setting_.view());
        });
    }
    drawWindow_.OnCommands(IDM_END_SELECTION, IDM_END_SELECTION, [this](int) { drawWindow_.SetSelectMode(false); });
    drawWindow_.OnCommands(IDM_EXIT, IDM_EXIT,
                           [this](int) { SendMessageW(drawWindow_.overlayHwnd(), WM_DESTROY, 0, 0); });
    drawWindow_.OnCommands(IDM_OPEN_SETTINGS, IDM_OPEN_SETTINGS, [this](int) {
        drawWindow_.SetSelectMode(false);
        OpenSettingDlg(log_, setting_, settingsProgram_, hotKeys_);
    });
    drawWindow_.OnCommands(IDM_OPEN_HELP, IDM_OPEN_HELP, [this](int) {
        drawWindow_.SetSelectMode(false);
        OpenHelp(log_, setting_, drawWindow_.overlayHwnd());
    });
    // Any other command (the menu placeholders among them) does nothing.
}

void App::HandleOverlayMessages() {
    const auto handled = [](auto action) {
        return [action](WPARAM, LPARAM) -> LRESULT {
            action();
            return 0;
        };
    };
    taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
    if (taskbarCreated_) {
        // Explorer has started again: the icon is added anew, and selection mode is off as after start-up.
        drawWindow_.OnMessage(taskbarCreated_, [this](WPARAM wp, LPARAM lp) -> LRESULT {
            if (tray_) tray_->Add();
            drawWindow_.SetSelectMode(false);
            return DefWindowProcW(drawWindow_.overlayHwnd(), taskbarCreated_, wp, lp);
        });
    }
    drawWindow_.OnMessage(WM_DESTROY, handled([this] { Exit(); }));
    drawWindow_.OnMessage(WM_CLOSE, handled([this] { Exit(); }));
    drawWindow_.OnMessage(WM_HOTKEY, [this](WPARAM wp, LPARAM) -> LRESULT {
        if (wp == ID_MODE_HOTKEY) drawWindow_.ToggleSelectMode();
        return 0;
    });
    drawWindow_.OnMessage(WM_CONTEXTMENU,
                          handled([this] { drawWindow_.TrackContextMenu([this] { return menus_.Rebuild(); }); }));
    drawWindow_.OnMessage(WM_SETTINGS_PROGRAM_ENDED, handled([this] {
                              if (settingsProgram_.Ended()) TakeOverSettings();
                          }));
    drawWindow_.OnMessage(WM_SETTINGS_SAVED, handled([this] { TakeOverSettings(); }));
    drawWindow_.OnMessage(WM_SETTINGS_DIALOG_ENDED, handled([this] { hotKeys_.DialogEnded(); }));
    drawWindow_.OnMessage(WM_TRAY_CALLBACK, [this](WPARAM, LPARAM lp) -> LRESULT {
        if (drawWindow_.busy()) return 0;
        if (LOWORD(lp) == WM_LBUTTONDOWN || LOWORD(lp) == WM_RBUTTONDOWN) hotKeys_.Retry();
        if (LOWORD(lp) == WM_LBUTTONDOWN) {
            drawWindow_.ToggleSelectMode();
        } else if (LOWORD(lp) == WM_RBUTTONDOWN && tray_) {
            tray_->ShowMenu(menus_.tray());
        }
        return 0;
    });
}

void App::HandleMainWindowMessages() {
    // A close request to any window of the program takes the way of the Exit command, so that the selection, the
    // serial number and the icon are put away before the windows go.
    mainWindow_.OnMessage(WM_CLOSE, [this](WPARAM wp, LPARAM lp) -> LRESULT {
        SendMessageW(drawWindow_.overlayHwnd(), WM_CLOSE, wp, lp);
        return 0;
    });
    mainWindow_.OnMessage(WM_ENDSESSION, [this](WPARAM wp, LPARAM lp) -> LRESULT {
        if (!wp) return mainWindow_.Default(WM_ENDSESSION, wp, lp);
        // The session ends and the process with it, without the way out of Exit: keep what the next start needs.
        // The serial number is stored with every save already.
        drawWindow_.StoreBeforeArea();
        return 0;
    });
    if (const UINT saved = mainWindow_.settingsSaved()) {
        mainWindow_.OnMessage(saved, [this](WPARAM, LPARAM) -> LRESULT {
            PostMessageW(drawWindow_.overlayHwnd(), WM_SETTINGS_SAVED, 0, 0);
            return 0;
        });
    }
    mainWindow_.OnMessage(WM_TIMER, [this](WPARAM wp, LPARAM lp) -> LRESULT {
        if (wp != kSettingsRetryTimer) return mainWindow_.Default(WM_TIMER, wp, lp);
        // Quietly until the file can be read: the user has been told.
        if (setting_.Load()) {
            hotKeys_.Take();
            UseLoadedSettings();
        }
        return 0;
    });
    if (const UINT opened = mainWindow_.settingsDialogOpen()) {
        mainWindow_.OnMessage(opened, [this](WPARAM wp, LPARAM) -> LRESULT {
            hotKeys_.FollowDialog(static_cast<DWORD>(wp));
            return TRUE;
        });
    }
}

// What the settings program wrote applies from now on; the hotkey is taken anew unless a settings dialog is still
// open. When the file cannot be read again nothing else changes, but the user keeps a hotkey all the same.
void App::TakeOverSettings() {
    const bool loaded = setting_.Load();
    hotKeys_.Take();
    if (!loaded) {
        log_.Error();
        if (!setting_.fileRead()) SettingsFileUnread();
        return;
    }
    UseLoadedSettings();
}

void App::UseLoadedSettings() {
    if (retryingSettings_) {
        KillTimer(mainWindow_.hwnd(), kSettingsRetryTimer);
        retryingSettings_ = false;
    }
    if (!accelerator_.Build(setting_.view())) log_.Error();
    currentAccel_ = accelerator_.Handle();
    drawWindow_.ReapplyOverlayAlpha();
}

// The settings file is there but could not be read: the program goes on with the settings it has (the defaults at
// start-up), tells the user once, and reads the file again every few seconds until it can. A path too long for the
// system is told once at start-up; no retry can mend it.
void App::SettingsFileUnread() {
    if (retryingSettings_) return;
    const bool tooLong = setting_.filePathTooLong();
    if (tray_) {
        tray_->ShowBalloon(
            win32::UiText(IDS_SETTINGS_BALLOON_TITLE),
            win32::UiText(tooLong ? IDS_SETTINGS_PATH_TOO_LONG : IDS_SETTINGS_UNREADABLE, {setting_.iniPath()}));
    }
    if (tooLong) return;
    retryingSettings_ = SetTimer(mainWindow_.hwnd(), kSettingsRetryTimer, kSettingsRetryMs, nullptr) != 0;
}

// WM_DESTROY and WM_CLOSE of the overlay: remove the icon, store the serial number and end the loop.
void App::Exit() {
    exiting_ = true;
    EndMenu();  // a menu still open would outlive its program
    if (tray_) {
        tray_->Delete();
        drawWindow_.SetTaskIcon(nullptr);
        hotKeys_.ReportTo(nullptr);
        drawWindow_.ReportSaveFailuresTo(nullptr);
        saveFailures_.ReportTo(nullptr);
        tray_.reset();
    }
    setting_.SaveSerial(setting_.view().serial());
    SendMessageW(mainWindow_.hwnd(), WM_DESTROY, 0, 0);
}

}  // namespace vistrel

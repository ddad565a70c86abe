// The capture program: every long-lived object, declared in the order start-up makes them, so that they go in the
// reverse order when the program ends; and what the program as a whole does with the commands and messages of
// the overlay window and of the hidden main window.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "capture/menus/fixed_list_menu.h"
#include "capture/menus/my_menu_save_scale.h"
#include "capture/menus/my_menu_select_window.h"
#include "capture/overlay/my_draw_window.h"
#include "capture/overlay/my_image_window.h"
#include "capture/settings/my_setting.h"
#include "capture/shell/context_menu.h"
#include "capture/shell/hot_key_keeper.h"
#include "capture/shell/main_window.h"
#include "capture/shell/my_accelerator.h"
#include "capture/shell/my_task_tray.h"
#include "capture/shell/program_launches.h"
#include "capture/shell/save_failure_balloon.h"
#include "capture/trace/trace_log.h"

namespace vistrel {

class App {
public:
    explicit App(HINSTANCE module);
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The message loop; gives the exit code. Ends at once with 0 when start-up failed.
    int Run();

private:
    // Start-up from the hotkey on: the tray icon, the previous selection, selection mode off.
    std::unique_ptr<MyTaskTray> ShowInTray();
    void HandleOverlayCommands();
    void HandleOverlayMessages();
    void HandleMainWindowMessages();
    void TakeOverSettings();
    // The accelerators and the overlay follow what Load has just read.
    void UseLoadedSettings();
    void SettingsFileUnread();
    void Exit();

    HINSTANCE module_;
    std::wstring title_;  // every window of the program carries it
    MySetting setting_;
    TraceLog log_;
    MyMainWindow mainWindow_;
    MyImageWindow imageWindow_;
    MyDrawWindow drawWindow_;
    std::unique_ptr<MyTaskTray> tray_;  // removed by the exit handler
    SettingsProgram settingsProgram_;
    HotKeyKeeper hotKeys_;
    SaveFailureBalloon saveFailures_;
    MyAccelerator accelerator_;
    bool acceleratorBuilt_;
    HACCEL currentAccel_;  // what the message loop translates with
    MyMenuSelectRatio ratioMenu_;
    MyMenuSaveFixSize fixSizeMenu_;
    MyMenuSaveScale scaleMenu_;
    MyMenuSelectWindow windowMenu_;
    ContextMenus menus_;
    UINT taskbarCreated_ = 0;
    // The exit handler has run. The message loop ends on it too: a menu's own loop, running when a close request
    // arrives, may take the quit message for itself.
    bool exiting_ = false;
    bool retryingSettings_ = false;  // the settings file could not be read and is tried again on a timer
};

}  // namespace vistrel

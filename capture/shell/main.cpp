// Entry point of the capture program: one copy per desktop, the long-lived
// objects in their fixed order, one message loop, and the teardown.
#include <windows.h>

#include <memory>
#include <string>

#include "capture/menus/fixed_list_menu.h"
#include "capture/menus/my_menu_save_scale.h"
#include "capture/menus/my_menu_select_window.h"
#include "capture/overlay/my_draw_window.h"
#include "capture/overlay/my_image_window.h"
#include "capture/resources/command_ids.h"
#include "capture/settings/my_setting.h"
#include "capture/trace/trace_log.h"
#include "capture/shell/app.h"
#include "capture/shell/context_menu.h"
#include "capture/shell/main_window.h"
#include "capture/shell/my_accelerator.h"
#include "capture/shell/my_hot_key.h"
#include "capture/shell/my_task_tray.h"
#include "capture/shell/overlay_procedure.h"
#include "capture/shell/program_launches.h"
#include "settings/settings_saved_notice.h"

using namespace vistrel;

int WINAPI wWinMain(HINSTANCE module, HINSTANCE, PWSTR, int) {
    App& app = TheApp();
    app.module = module;
    app.title = std::wstring(L"Vistrel") + L".exe";

    if (FindWindowW(kCaptureMainClass, nullptr)) return 0;

    auto setting = std::make_unique<MySetting>(MySetting::ModuleFolder());
    setting->Load();
    app.setting = setting.get();

    const TraceLog log(setting->exeFolder() + L"Vistrel.log", setting->outputLogFlag == 1);
    if (log.on()) RemoveFile(log.path());
    app.log = log;

    app.settingsSaved = SettingsSavedMessage();
    auto mainWindow = std::make_unique<MyMainWindow>();
    mainWindow->Create(module, app.title.c_str(), &app);
    app.mainWindow = mainWindow->hwnd();

    auto imageWindow = std::make_unique<MyImageWindow>(module, app.title.c_str(), app.mainWindow);
    imageWindow->SetTrace(log);
    app.imageWindow = imageWindow.get();

    HCURSOR selectionCursor = LoadCursorW(module, MAKEINTRESOURCEW(IDC_SELECTION));
    auto drawWindow = std::make_unique<MyDrawWindow>(module, app.title.c_str(), selectionCursor, log, setting.get(),
                                                     imageWindow.get(), app.mainWindow, OverlayProcedure, &app);
    app.drawWindow = drawWindow.get();

    auto hotKey = std::make_unique<MyHotKey>(drawWindow->overlay.hwnd(), setting.get());
    hotKey->Register();
    app.hotKey = hotKey.get();

    app.tray = std::make_unique<MyTaskTray>(WM_TRAY_CALLBACK, drawWindow->overlay.hwnd(), module);
    app.tray->Add();
    drawWindow->SetTaskIcon(app.tray.get());
    drawWindow->LoadBeforeArea();
    drawWindow->SetSelectMode(false);

    auto settingsProgram = std::make_unique<SettingsProgram>(drawWindow->overlay.hwnd(), WM_SETTINGS_PROGRAM_ENDED);
    app.settingsProgram = settingsProgram.get();

    auto accelerator = std::make_unique<MyAccelerator>();
    if (!accelerator->Build(*setting)) {
        MessageBoxW(nullptr, L"アクセレータテーブルの作成に失敗しました。", L"エラー", MB_OK);
        return 0;
    }
    app.accelerator = accelerator.get();
    app.currentAccel = accelerator->Handle();

    auto ratioMenu = std::make_unique<MyMenuSelectRatio>(drawWindow.get(), setting.get(), log);
    auto fixSizeMenu = std::make_unique<MyMenuSaveFixSize>(drawWindow.get(), setting.get(), log);
    auto scaleMenu = std::make_unique<MyMenuSaveScale>(drawWindow.get(), setting.get(), log);
    auto windowMenu = std::make_unique<MyMenuSelectWindow>(drawWindow.get(), setting.get(), log);
    app.ratioMenu = ratioMenu.get();
    app.fixSizeMenu = fixSizeMenu.get();
    app.scaleMenu = scaleMenu.get();
    app.windowMenu = windowMenu.get();

    if (!module) {
        MessageBoxW(nullptr, L"ハンドルが見つかりませんでした。", L"エラー", MB_OK);
        return 0;
    }

    HWND overlay = drawWindow->overlay.hwnd();
    MSG msg{};
    while (!app.exiting && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // Read anew for every message: the table is rebuilt after the settings program closes.
        if (!app.currentAccel || !TranslateAcceleratorW(overlay, app.currentAccel, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }

    DetachRuntimeMenus(app);
    app.settingsProgram = nullptr;
    settingsProgram.reset();
    app.drawWindow = nullptr;
    drawWindow.reset();
    app.hotKey = nullptr;
    hotKey->Unregister();
    hotKey.reset();
    app.imageWindow = nullptr;
    imageWindow.reset();
    mainWindow.reset();
    app.setting = nullptr;
    setting.reset();
    app.currentAccel = nullptr;
    app.accelerator = nullptr;
    accelerator.reset();
    app.ratioMenu = app.fixSizeMenu = app.scaleMenu = app.windowMenu = nullptr;
    ratioMenu.reset();
    fixSizeMenu.reset();
    scaleMenu.reset();
    windowMenu.reset();
    return msg.message == WM_QUIT ? static_cast<int>(msg.wParam) : 0;
}

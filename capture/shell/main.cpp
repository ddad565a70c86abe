// Entry point of the capture program: one copy per desktop, the long-lived
// objects in their fixed order, one message loop, and the teardown.
#include <windows.h>

#include <memory>
#include <string>

#include "capture/settings/my_setting.h"
#include "capture/settings/trace_log.h"
#include "capture/shell/main_window.h"

using namespace vistrel;

int WINAPI wWinMain(HINSTANCE module, HINSTANCE, PWSTR, int) {
    const std::wstring title = std::wstring(L"Vistrel") + L".exe";

    if (FindWindowW(kMainClass, nullptr)) return 0;

    auto setting = std::make_unique<MySetting>(MySetting::ModuleFolder());
    setting->Load();

    const TraceLog log(setting->exeFolder() + L"Vistrel.log", setting->outputLogFlag == 1);
    if (log.on()) RemoveFile(log.path());

    auto mainWindow = std::make_unique<MyMainWindow>();
    mainWindow->Create(module, title.c_str());

    // The accelerator table may be replaced while the loop runs, so it is read
    // anew for every message.
    HACCEL currentAccel = nullptr;
    HWND accelTarget = mainWindow->hwnd();

    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (!currentAccel || !TranslateAcceleratorW(accelTarget, currentAccel, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }

    mainWindow.reset();
    setting.reset();
    return static_cast<int>(msg.wParam);
}

// Entry point of VistrelSetting.exe. The command line is not read; a second copy may run.
#include <windows.h>

#include "setting/vistrel_window_setting_app.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    vistrel::CVistrelWindowSettingApp app;
    return app.Run(instance);
}

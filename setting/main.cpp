// Entry point of VistrelSetting.exe. The command line is not read; a second copy may run.
#include <windows.h>

#include "setting/vistrel_window_setting_app.h"
#include "settings/defaults_language.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    vistrel::UseDefaultsOfInterfaceLanguage();
    vistrel::CVistrelWindowSettingApp app;
    return app.Run(instance);
}

// Entry point of the capture program: one copy per desktop, then the program object, its message loop and, as it
// goes, its teardown.
#include <windows.h>

#include "capture/shell/app.h"
#include "settings/defaults_language.h"
#include "settings/settings_saved_notice.h"
#include "win32/exception_barrier.h"

int WINAPI wWinMain(HINSTANCE module, HINSTANCE, PWSTR, int) {
    if (FindWindowW(vistrel::kCaptureMainClass, nullptr)) return 0;
    return vistrel::win32::Barrier(0, [&] {
        vistrel::UseDefaultsOfInterfaceLanguage();
        vistrel::App app(module);
        return app.Run();
    });
}

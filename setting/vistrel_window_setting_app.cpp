#include "setting/vistrel_window_setting_app.h"

#include <windows.h>

#include <commctrl.h>

#include "setting/vistrel_window_setting_dlg.h"

namespace vistrel {

int CVistrelWindowSettingApp::InitInstance() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);

    // The program ends with its dialog, whichever button closed it.
    CVistrelWindowSettingDlg dlg;
    dlg.Run();
    return 0;
}

}  // namespace vistrel

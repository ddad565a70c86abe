#include "capture/shell/launch_commands.h"

#include "capture/settings/my_setting.h"
#include "capture/trace/trace_log.h"
#include "capture/shell/app.h"
#include "capture/shell/my_hot_key.h"
#include "capture/shell/program_launches.h"

namespace vistrel {

bool OpenImgDir(App& app) {
    return Traced(app.log, "MyDrawWindow::OpenImgDir", [&] {
        OpenImageFolder(app.setting->imageFolder);
        return true;
    });
}

bool OpenSettingDlg(App& app) {
    return Traced(app.log, "MyDrawWindow::OpenSettingDlg", [&] {
        SettingsProgram* program = app.settingsProgram;
        if (!program || program->ShowRunning()) return true;
        // Registered again once its settings are taken over: the user may give the hotkey another key there.
        if (app.hotKey) app.hotKey->Unregister();
        if (!program->Start(app.setting->exeFolder()) && app.hotKey) app.hotKey->Register();
        return true;
    });
}

bool OpenHelp(App& app, HWND owner) {
    return Traced(app.log, "MyDrawWindow::OpenHelp", [&] {
        OpenHelpFile(app.setting->exeFolder(), owner);
        return true;
    });
}

}  // namespace vistrel

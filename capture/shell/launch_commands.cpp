/*
 * Runs the commands that open the image folder, the settings program and the help file, each
 * inside a trace call. Only the settings command touches the hotkey.
 */
#include "capture/shell/launch_commands.h"

#include "capture/settings/my_setting.h"
#include "capture/shell/hot_key_keeper.h"
#include "capture/shell/program_launches.h"
#include "capture/trace/trace_log.h"

namespace vistrel {

bool OpenImgDir(const TraceLog& log, SettingsView settings) {
    return Traced(log, "MyDrawWindow::OpenImgDir", [&] {
        OpenImageFolder(settings.imageFolder());
        return true;
    });
}

bool OpenSettingDlg(const TraceLog& log, const MySetting& setting, SettingsProgram& program, HotKeyKeeper& hotKeys) {
    return Traced(log, "MyDrawWindow::OpenSettingDlg", [&] {
        // Returning here leaves the hotkey as it is.
        if (program.ShowRunning()) return true;
        // Registered again once its settings are taken over: the user may give the hotkey another key there.
        hotKeys.LetGo();
        // A program that did not start will never report its end, so the hotkey is taken back
        // here.
        if (!program.Start(setting.exeFolder())) hotKeys.Take();
        return true;
    });
}

bool OpenHelp(const TraceLog& log, const MySetting& setting, HWND owner) {
    return Traced(log, "MyDrawWindow::OpenHelp", [&] {
        OpenHelpFile(setting.exeFolder(), owner);
        return true;
    });
}

}  // namespace vistrel

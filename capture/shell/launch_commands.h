// The commands that hand over to another program: the image folder in the shell, the settings program (its
// settings, hotkey and accelerators are taken over when it ends) and the help file. Each writes the trace line the
// log has always shown for it.
#pragma once

#include <windows.h>

#include "capture/settings/settings_view.h"

namespace vistrel {

class HotKeyKeeper;
class MySetting;
class SettingsProgram;
class TraceLog;

bool OpenImgDir(const TraceLog& log, SettingsView settings);
// The hotkey stays unregistered while the settings program runs, so that its key field gets the keys.
bool OpenSettingDlg(const TraceLog& log, const MySetting& setting, SettingsProgram& program, HotKeyKeeper& hotKeys);
// `owner`: the window the help viewer belongs to.
bool OpenHelp(const TraceLog& log, const MySetting& setting, HWND owner);

}  // namespace vistrel

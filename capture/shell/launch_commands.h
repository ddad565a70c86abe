// The commands that hand over to another program: the image folder in the shell, the settings program (its
// settings, hotkey and accelerators are taken over when it ends) and the help file. Each writes the trace line the
// log has always shown for it.
#pragma once

#include <windows.h>

namespace vistrel {

struct App;

bool OpenImgDir(App& app);
bool OpenSettingDlg(App& app);
// `owner`: the window the help viewer belongs to.
bool OpenHelp(App& app, HWND owner);

}  // namespace vistrel

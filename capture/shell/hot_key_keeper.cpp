#include "capture/shell/hot_key_keeper.h"

#include <string>

#include "capture/settings/my_setting.h"
#include "capture/shell/app.h"
#include "capture/shell/my_hot_key.h"
#include "capture/shell/my_task_tray.h"
#include "capture/shell/program_launches.h"
#include "capture/shell/settings_dialog_watch.h"
#include "settings/key_codes.h"
#include "settings/key_combination_text.h"
#include "settings/settings_dialog_notice.h"

namespace vistrel {

bool SettingsDialogOpen(const App& app) {
    return (app.settingsProgram && app.settingsProgram->Running()) || (app.dialogWatch && app.dialogWatch->AnyOpen());
}

void TakeHotKey(App& app) {
    if (!app.hotKey || !app.setting) return;
    app.hotKey->Unregister();
    if (SettingsDialogOpen(app)) return;
    const MySetting& setting = *app.setting;
    // Without a key there is no combination to miss.
    const bool ok = app.hotKey->Register() || setting.hotKey == 0;
    const auto balloon = app.hotKeyReport.Registered(
        KeyCombinationText(setting.hotKey, HotKeyFlagsFromModifiers(setting.hotKeyModifiers)), ok);
    if (!app.tray) return;
    app.tray->SetTipNote(app.hotKeyReport.TipNote());
    if (balloon) app.tray->ShowBalloon(balloon->title, balloon->text);
}

void RetryHotKey(App& app) {
    if (app.hotKeyReport.failed() && !SettingsDialogOpen(app)) TakeHotKey(app);
}

void ListenForSettingsDialogs(App& app) {
    app.settingsDialogOpen = SettingsDialogOpenMessage();
    // The announcement carries only a process to wait for.
    if (app.settingsDialogOpen && app.mainWindow)
        ChangeWindowMessageFilterEx(app.mainWindow, app.settingsDialogOpen, MSGFLT_ALLOW, nullptr);
}

void FollowSettingsDialog(App& app, DWORD id) {
    if (app.dialogWatch && app.dialogWatch->Watch(id) && app.hotKey) app.hotKey->Unregister();
}

}  // namespace vistrel

#include "capture/shell/hot_key_keeper.h"

#include "capture/resources/command_ids.h"
#include "capture/settings/my_setting.h"
#include "capture/shell/my_task_tray.h"
#include "capture/shell/program_launches.h"
#include "settings/key_codes.h"
#include "settings/key_combination_text.h"
#include "win32/ui_language.h"

namespace vistrel {

HotKeyKeeper::HotKeyKeeper(HWND target, UINT dialogEndedMessage, const MySetting& setting,
                           const SettingsProgram& program)
    : setting_(setting), program_(program), hotKey_(target, &setting), dialogs_(target, dialogEndedMessage) {}

bool HotKeyKeeper::DialogOpen() const {
    return program_.Running() || dialogs_.AnyOpen();
}

void HotKeyKeeper::Take() {
    hotKey_.Unregister();
    if (DialogOpen()) return;
    // Without a key there is no combination to miss.
    const bool ok = hotKey_.Register() || setting_.hotKey == 0;
    const auto announce =
        report_.Registered(KeyCombinationText(setting_.hotKey, HotKeyFlagsFromModifiers(setting_.hotKeyModifiers)), ok);
    if (!tray_) return;
    const auto& failed = report_.failedCombination();
    tray_->SetTipNote(failed ? win32::UiText(IDS_HOTKEY_TIP_NOTE, {*failed}) : std::wstring());
    if (announce) {
        tray_->ShowBalloon(win32::UiText(IDS_HOTKEY_BALLOON_TITLE),
                           win32::UiText(IDS_HOTKEY_BALLOON_TEXT, {*announce}));
    }
}

void HotKeyKeeper::Retry() {
    if (report_.failed() && !DialogOpen()) Take();
}

void HotKeyKeeper::FollowDialog(DWORD id) {
    if (dialogs_.Watch(id)) hotKey_.Unregister();
}

void HotKeyKeeper::DialogEnded() {
    if (dialogs_.Ended()) Take();
}

}  // namespace vistrel

/*
 * Decides when the hotkey is registered and what the tray icon says about it. Take does the
 * registering; Retry and DialogEnded lead to it under their own conditions, while FollowDialog
 * only lets the key go. The outcome passes through the report, which chooses between balloon and
 * tooltip.
 */
#include "capture/shell/hot_key_keeper.h"

#include "capture/resources/command_ids.h"
#include "capture/shell/my_task_tray.h"
#include "capture/shell/program_launches.h"
#include "settings/key_codes.h"
#include "settings/key_combination_text.h"
#include "win32/ui_language.h"

namespace vistrel {

HotKeyKeeper::HotKeyKeeper(HWND target, UINT dialogEndedMessage, SettingsView settings, const SettingsProgram& program)
    : settings_(settings), program_(program), hotKey_(target, settings), dialogs_(target, dialogEndedMessage) {}

bool HotKeyKeeper::DialogOpen() const {
    return program_.Running() || dialogs_.AnyOpen();
}

void HotKeyKeeper::Take() {
    // Releasing comes first: Windows keeps an old combination alongside a new one registered under
    // the same window and identifier.
    hotKey_.Unregister();
    if (DialogOpen()) return;
    // Without a key there is no combination to miss.
    const bool ok = hotKey_.Register() || settings_.hotKey() == 0;
    const auto announce = report_.Registered(
        KeyCombinationText(settings_.hotKey(), HotKeyFlagsFromModifiers(settings_.hotKeyModifiers())), ok);
    if (!tray_) return;
    // After a success there is no failed combination, and the empty note clears the tooltip line.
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

#include "settings/settings_dialog_notice.h"

#include "settings/settings_saved_notice.h"

namespace vistrel {

namespace {

// A capture program that does not answer within this time is not waited for any longer.
constexpr UINT kAnswerTimeoutMs = 2000;

}  // namespace

UINT SettingsDialogOpenMessage() {
    return RegisterWindowMessageW(L"Vistrel.SettingsDialogOpen");
}

bool AnnounceSettingsDialog() {
    const UINT message = SettingsDialogOpenMessage();
    HWND capture = FindWindowW(kCaptureMainClass, nullptr);
    if (message == 0 || capture == nullptr) return false;
    DWORD_PTR answer = 0;
    return SendMessageTimeoutW(capture, message, GetCurrentProcessId(), 0, SMTO_ABORTIFHUNG, kAnswerTimeoutMs,
                               &answer) != 0;
}

}  // namespace vistrel

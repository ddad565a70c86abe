/*
 * Finds the capture program's window by class and posts it a registered message, returning without
 * waiting for the reload.
 */
#include "settings/settings_saved_notice.h"

namespace vistrel {

UINT SettingsSavedMessage() {
    return RegisterWindowMessageW(L"Vistrel.SettingsSaved");
}

bool PostSettingsSaved() {
    const UINT message = SettingsSavedMessage();
    HWND capture = FindWindowW(kCaptureMainClass, nullptr);
    return message != 0 && capture != nullptr && PostMessageW(capture, message, 0, 0) != FALSE;
}

}  // namespace vistrel

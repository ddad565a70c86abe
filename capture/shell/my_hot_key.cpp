#include "capture/shell/my_hot_key.h"

#include "capture/settings/my_setting.h"
#include "capture/resources/command_ids.h"

namespace vistrel {

bool MyHotKey::Register() const {
    return RegisterHotKey(target_, ID_MODE_HOTKEY, setting_->hotKeyModifiers, setting_->hotKey) != FALSE;
}

void MyHotKey::Unregister() const {
    UnregisterHotKey(target_, ID_MODE_HOTKEY);
}

}  // namespace vistrel

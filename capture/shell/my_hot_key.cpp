#include "capture/shell/my_hot_key.h"

#include "capture/settings/my_setting.h"
#include "capture/resources/command_ids.h"

namespace vistrel {

void MyHotKey::Register() const {
    RegisterHotKey(target_, ID_MODE_HOTKEY, setting_->hotKeyModifiers, setting_->hotKey);
}

void MyHotKey::Unregister() const {
    UnregisterHotKey(target_, ID_MODE_HOTKEY);
}

}  // namespace vistrel

#include "capture/shell/my_hot_key.h"

#include "capture/settings/my_setting.h"
#include "capture/shell/commands.h"

namespace vistrel {

void MyHotKey::Register() const {
    RegisterHotKey(target_, kHotKeyId, setting_->hotKeyModifiers, setting_->hotKey);
}

void MyHotKey::Unregister() const { UnregisterHotKey(target_, kHotKeyId); }

}  // namespace vistrel

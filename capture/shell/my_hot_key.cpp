/*
 * Registers and releases one hotkey under a fixed identifier, reading the combination from the
 * settings at each registration.
 */
#include "capture/shell/my_hot_key.h"

#include "capture/resources/command_ids.h"

namespace vistrel {

bool MyHotKey::Register() const {
    return RegisterHotKey(target_, ID_MODE_HOTKEY, settings_.hotKeyModifiers(), settings_.hotKey()) != FALSE;
}

void MyHotKey::Unregister() const {
    UnregisterHotKey(target_, ID_MODE_HOTKEY);
}

}  // namespace vistrel

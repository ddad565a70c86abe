#include "setting/setting_ini.h"

#include "settings/key_codes.h"
#include "settings/settings_schema.h"

namespace vistrel {

CSettingIni::CSettingIni(std::unique_ptr<SettingsStore> store, std::wstring exeFolder, std::wstring defaultImageFolder)
    : store_(std::move(store)), exeFolder_(std::move(exeFolder)), defaultImageFolder_(std::move(defaultImageFolder)) {}

bool CSettingIni::Load() {
    try {
        static_cast<StoredSettings&>(*this) = ReadSettings(*store_, {defaultImageFolder_, SettingsStore::kWhole});
        hotKeyFlags = HotKeyFlagsFromModifiers(hotKeyModifiers);
        for (AccelSlot slot : kEditedAccelSlots) accelFlags[slot] = HotKeyFlagsFromVirt(accel[slot].virt);
        return true;
    } catch (...) {
        return false;
    }
}

bool CSettingIni::Save() {
    return Save({ListGroup::kRatio, ListGroup::kFixSize, ListGroup::kScale});
}

bool CSettingIni::Save(const std::set<ListGroup>& listGroups) {
    try {
        // The Windows key has no place in the hot-key control; a hotkey that uses it keeps it.
        hotKeyModifiers =
            static_cast<std::uint8_t>(ModifiersFromHotKeyFlags(hotKeyFlags) | (hotKeyModifiers & modifier::kWin));
        for (AccelSlot slot : kEditedAccelSlots) accel[slot].virt = VirtFromHotKeyFlags(accelFlags[slot]);
        for (const SettingKey& k : SettingsSchema()) {
            if (!(k.writers & kSettingsProgram)) continue;
            if (k.kind == KeyKind::kList && !listGroups.count(k.group)) continue;
            if (!WriteKey(*store_, *this, k.section, k.key)) return false;
        }
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace vistrel

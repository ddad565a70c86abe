#include "setting/setting_ini.h"

#include "settings/settings_schema.h"

namespace vistrel {

CSettingIni::CSettingIni(std::unique_ptr<SettingsStore> store, std::wstring exeFolder, std::wstring defaultImageFolder)
    : store_(std::move(store)), exeFolder_(std::move(exeFolder)), defaultImageFolder_(std::move(defaultImageFolder)) {}

bool CSettingIni::Load() {
    try {
        static_cast<StoredSettings&>(*this) = ReadSettings(*store_, {defaultImageFolder_, SettingsStore::kWhole});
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

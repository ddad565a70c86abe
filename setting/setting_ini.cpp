/*
 * Moves the settings between the store and the StoredSettings base of this object, with one View
 * call to read and one Edit call to write. An exception inside either becomes a false result.
 */
#include "setting/setting_ini.h"

#include "settings/settings_schema.h"

namespace vistrel {

// The base is built first, so it reads defaultImageFolder before the last initialiser moves it
// away.
CSettingIni::CSettingIni(std::unique_ptr<SettingsStore> store, std::wstring exeFolder, std::wstring defaultImageFolder)
    : StoredSettings(DefaultSettings(defaultImageFolder)),
      store_(std::move(store)),
      exeFolder_(std::move(exeFolder)),
      defaultImageFolder_(std::move(defaultImageFolder)) {}

bool CSettingIni::Load() {
    try {
        return store_->View([this](const SettingsStore& file) {
            // ReadSettings returns a complete object before the assignment, so an exception while
            // reading leaves the old values.
            static_cast<StoredSettings&>(*this) = ReadSettings(file, {defaultImageFolder_, SettingsStore::kWhole});
        });
    } catch (...) {
        return false;
    }
}

bool CSettingIni::Save() {
    return Save({ListGroup::kRatio, ListGroup::kFixSize, ListGroup::kScale});
}

bool CSettingIni::Save(const std::set<ListGroup>& listGroups) {
    try {
        return store_->Edit([&](SettingsStore& file) {
            for (const SettingKey& k : SettingsSchema()) {
                if (!(k.writers & kSettingsProgram)) continue;
                if (k.kind == KeyKind::kList && !listGroups.count(k.group)) continue;
                // The first refused key ends the loop and makes the whole edit fail.
                if (!WriteKey(file, *this, k.section, k.key)) return false;
            }
            return true;
        });
    } catch (...) {
        return false;
    }
}

}  // namespace vistrel

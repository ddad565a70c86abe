/*
 * Builds the values to show after a restore, taking each table row's members from the schema
 * defaults, the last saved settings or the current values.
 */
#include "setting/restored_values.h"

#include "setting/edited_settings.h"
#include "setting/values_from_settings.h"
#include "settings/settings_schema.h"

namespace vistrel {

SettingValues RestoredValues(const SettingValues& current, const StoredSettings& lastSaved,
                             const std::wstring& documentsFolder) {
    std::wstring folder = DefaultImageFolder(documentsFolder);
    // pop_back needs a non-empty string, so DefaultImageFolder must return at least one character.
    folder.pop_back();
    const SettingValues defaults = ValuesFromSettings(DefaultSettings(folder));
    const SettingValues saved = ValuesFromSettings(lastSaved);

    // Starting from a copy keeps any value that no table row names.
    SettingValues v = current;
    for (const EditedSetting& row : EditedSettings()) {
        const SettingValues& from = row.restore == OnRestore::kDefault     ? defaults
                                    : row.restore == OnRestore::kLastSaved ? saved
                                                                           : current;
        // A row leaves the member pointers it does not use null, so each is tested before use.
        if (row.text) v.*row.text = from.*row.text;
        if (row.value) v.*row.value = from.*row.value;
        if (row.mirror) v.*row.mirror = from.*row.mirror;
        if (row.hidden) v.*row.hidden = from.*row.hidden;
    }
    return v;
}

}  // namespace vistrel

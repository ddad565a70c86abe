// Every setting that the settings program edits, read from the settings file when its dialog opens and
// written back, every key, on OK or Apply. Values stay as the file holds them.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "settings/settings_store.h"
#include "settings/stored_settings.h"

namespace vistrel {

class CSettingIni : public StoredSettings {
public:
    // store: the settings file; exeFolder ends with a backslash.
    CSettingIni(std::unique_ptr<SettingsStore> store, std::wstring exeFolder, std::wstring defaultImageFolder);

    // Lists are read whole, however long: what the dialog does not change is written back as it was. False when
    // the file is there but cannot be read; the values are then as they were.
    [[nodiscard]] bool Load();
    // Every key of the settings program, in the file's order, in one change of the file. The capture program's own
    // keys (the serial number, the last selection, the window-stepping keys) are never written. False when the file
    // could not be read or refused the change (read-only, no room): it is then as it was.
    [[nodiscard]] bool Save();
    // The same, but of the three list groups only those in `listGroups`: a list the user did not edit is left as
    // the file holds it, so what the capture program stored there meanwhile stays.
    [[nodiscard]] bool Save(const std::set<ListGroup>& listGroups);

    [[nodiscard]] const std::wstring& exeFolder() const { return exeFolder_; }
    // The settings file beside the programs.
    [[nodiscard]] static std::wstring SettingsFilePath(const std::wstring& exeFolder) {
        return exeFolder + L"Vistrel.ini";
    }
    // The capture program beside the settings program.
    [[nodiscard]] std::wstring CaptureProgramPath() const { return exeFolder_ + L"Vistrel.exe"; }

private:
    std::unique_ptr<SettingsStore> store_;
    std::wstring exeFolder_;
    std::wstring defaultImageFolder_;
};

}  // namespace vistrel

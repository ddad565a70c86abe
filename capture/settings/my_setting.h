// Every setting of the capture program, read from Vistrel.ini beside the executable,
// in the form the capture program uses them.
#pragma once

#include <string>

#include "capture/settings/settings_view.h"
#include "settings/profile_file.h"
#include "settings/stored_settings.h"

namespace vistrel {

class MySetting final : public SettingsWriter {
public:
    // exeFolder: the executable's folder, ending with a backslash.
    explicit MySetting(std::wstring exeFolder);
    // The folder of the running executable.
    [[nodiscard]] static std::wstring ModuleFolder() { return vistrel::ModuleFolder(); }

    // Every setting from the file; a file that is not there gives every default. False when the file is there but
    // cannot be read (fileRead() tells), or reading failed: the settings are then as they were (the defaults
    // before the first read).
    bool Load();
    // Every setting to its default.
    bool Init();
    // Whether the last Load could read the file (or found none).
    [[nodiscard]] bool fileRead() const { return fileRead_; }
    // The path of the settings file is too long for the system: no setting can be read or stored.
    [[nodiscard]] bool filePathTooLong() const { return ini_.PathTooLong(); }

    // Valid while this object lives, and follows what Load reads.
    [[nodiscard]] SettingsView view() const { return SettingsView(values_); }
    [[nodiscard]] const StoredSettings& values() const { return values_; }

    bool SaveSerial(int serial) override;
    bool SaveLastArea(const StoredArea& area) override;
    // A group of which one list was cut on reading is not written at all, so that its lists stay aligned.
    EntryAdded AddListEntry(ListGroup group, const ListEntry& entry) override;

    [[nodiscard]] const std::wstring& iniPath() const { return ini_.path(); }
    [[nodiscard]] const std::wstring& exeFolder() const { return exeFolder_; }

private:
    std::wstring exeFolder_;
    ProfileFile ini_;
    StoredSettings values_;
    bool fileRead_ = true;
};

}  // namespace vistrel

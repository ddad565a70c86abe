// Every setting of the capture program, read from Vistrel.ini beside the executable,
// in the form the capture program uses them.
#pragma once

#include <string>

#include "settings/profile_file.h"
#include "settings/stored_settings.h"

namespace vistrel {

class MySetting : public StoredSettings {
public:
    // exeFolder: the executable's folder, ending with a backslash.
    explicit MySetting(std::wstring exeFolder);
    // The folder of the running executable.
    [[nodiscard]] static std::wstring ModuleFolder() { return vistrel::ModuleFolder(); }

    bool Load();
    // Every setting to its default.
    bool Init();
    bool SaveFileNo();
    // The lists of `group` as the file holds them now: the settings program may have saved them since.
    bool ReloadListGroup(ListGroup group);
    // The lists of `group` alone. A group of which one list was cut on reading is not written at all, so that
    // its lists stay aligned.
    bool SaveListGroup(ListGroup group);
    // The selection of section "Before" alone.
    bool SaveBeforeArea();

    [[nodiscard]] const std::wstring& iniPath() const { return ini_.path(); }
    [[nodiscard]] const std::wstring& exeFolder() const { return exeFolder_; }

private:
    std::wstring exeFolder_;
    ProfileFile ini_;
};

}  // namespace vistrel

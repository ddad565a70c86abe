// Writes the settings file the way the settings program leaves it (UTF-16LE with byte-order mark)
// and reads keys back through the private-profile functions, as any other reader of the file would.
#pragma once

#include <initializer_list>
#include <span>
#include <string>

#include "run_folder.h"

namespace e2e {

struct IniEntry {
    std::wstring section;
    std::wstring key;
    std::wstring value;
};

// Sections appear in the order of their first entry; keys keep their order within a section.
[[nodiscard]] std::string SettingsText(std::initializer_list<IniEntry> entries);
[[nodiscard]] std::string SettingsText(std::span<const IniEntry> entries);

// Writes SettingsText(entries) to `file`, replacing it.
void WriteSettingsFile(const fs::path& file, std::initializer_list<IniEntry> entries);
void WriteSettingsFile(const fs::path& file, std::span<const IniEntry> entries);

// GetPrivateProfileStringW / GetPrivateProfileIntW with the full path.
[[nodiscard]] std::wstring ReadSetting(const fs::path& file, const wchar_t* section, const wchar_t* key,
                                       const wchar_t* fallback = L"");
[[nodiscard]] int ReadSettingInt(const fs::path& file, const wchar_t* section, const wchar_t* key, int fallback = 0);

}  // namespace e2e

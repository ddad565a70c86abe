// One settings file, read and written one key per call through the
// private-profile functions with its full path.
#pragma once

#include <string>

#include "settings/settings_store.h"

namespace vistrel {

class ProfileFile final : public SettingsStore {
public:
    explicit ProfileFile(std::wstring path) : path_(std::move(path)) {}

    [[nodiscard]] const std::wstring& path() const { return path_; }

    [[nodiscard]] int ReadInt(const wchar_t* section, const wchar_t* key, int fallback) const override;
    [[nodiscard]] std::wstring ReadText(const wchar_t* section, const wchar_t* key, const std::wstring& fallback,
                                        std::size_t maxChars) const override;

    // The file is kept in UTF-16LE with its byte-order mark, so that every text stays Unicode whatever the
    // system's ANSI code page is. A file that does not exist yet is started so; one without the mark (made by
    // hand or by an older version, in the ANSI code page) is converted once before its first write, every line
    // kept. False when the file refused the value, or could not be converted (read-only, for one).
    bool WriteText(const wchar_t* section, const wchar_t* key, const std::wstring& value) override;

private:
    [[nodiscard]] bool MakeUnicodeFile() const;

    std::wstring path_;
};

// The folder of the running executable, ending with a backslash.
[[nodiscard]] std::wstring ModuleFolder();

// The user's documents folder, or empty.
[[nodiscard]] std::wstring DocumentsFolder();

}  // namespace vistrel

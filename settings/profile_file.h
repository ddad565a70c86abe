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

    // Writing never converts an existing file. A file that does not exist yet
    // is started with a UTF-16LE byte-order mark, so that the Japanese texts
    // stay Unicode whatever the system's ANSI code page is.
    bool WriteText(const wchar_t* section, const wchar_t* key, const std::wstring& value) override;

private:
    void CreateUnicodeFileIfMissing() const;

    std::wstring path_;
};

// The folder of the running executable, ending with a backslash.
[[nodiscard]] std::wstring ModuleFolder();

// The user's documents folder, or empty.
[[nodiscard]] std::wstring DocumentsFolder();

}  // namespace vistrel

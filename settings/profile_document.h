// The settings file's text in memory, read and changed as the private-profile functions read and change a file:
// sections and keys found whatever their case, a value trimmed of blanks and control characters and of one pair
// of enclosing quotes, a changed key rewritten in its line, a new key after the last line of its section, a new
// section at the end. Every other line stays as it was, comments and blank lines included.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings_store.h"

namespace vistrel {

class ProfileDocument final : public SettingsStore {
public:
    ProfileDocument() = default;
    // Lines end in CR LF, LF or CR.
    explicit ProfileDocument(std::wstring_view text);

    [[nodiscard]] int ReadInt(const wchar_t* section, const wchar_t* key, int fallback) const override;
    [[nodiscard]] std::wstring ReadText(const wchar_t* section, const wchar_t* key, const std::wstring& fallback,
                                        std::size_t maxChars) const override;
    // Always true: memory takes every value. A line break in `value` would split the line, so it ends the value.
    bool WriteText(const wchar_t* section, const wchar_t* key, const std::wstring& value) override;

    // The text as the file holds it, every line ended by CR LF.
    [[nodiscard]] std::wstring Text() const;
    [[nodiscard]] bool changed() const { return changed_; }

private:
    // The header line of the first section of that name, or none.
    [[nodiscard]] std::optional<std::size_t> FindSection(std::wstring_view section) const;
    // The line of `key` in the section whose header is at `header`, or none.
    [[nodiscard]] std::optional<std::size_t> FindKey(std::size_t header, std::wstring_view key) const;
    // The raw value of a key (what follows its '='), or none when the section or the key is missing.
    [[nodiscard]] std::optional<std::wstring_view> RawValue(std::wstring_view section, std::wstring_view key) const;

    std::vector<std::wstring> lines_;  // without their line ends
    bool changed_ = false;
};

}  // namespace vistrel

// The settings file beside the programs, shared by both of them. A read takes the whole file at one moment; a
// change makes the whole new file beside it, checks it and puts it in the old one's place, so the file is always
// the old one or the new one, whole. Both programs take one lock of this session around every read and every
// read-modify-write, so no writer loses another's keys.
#pragma once

#include <optional>
#include <string>

#include "settings/profile_document.h"
#include "settings/settings_store.h"

namespace vistrel {

class ProfileFile final : public SettingsStore {
public:
    explicit ProfileFile(std::wstring path) : path_(std::move(path)) {}

    [[nodiscard]] const std::wstring& path() const { return path_; }
    // The system's file functions take no settings file whose path is this long (MAX_PATH or more).
    [[nodiscard]] bool PathTooLong() const;

    // The file as it stands; a file that is not there reads as empty. None when the file is there but cannot be
    // read (another program holds it shut, no access), or its path is too long.
    [[nodiscard]] std::optional<ProfileDocument> Read() const;

    // Each key read alone, from the file as it stands; a file that cannot be read gives the fallback.
    [[nodiscard]] int ReadInt(const wchar_t* section, const wchar_t* key, int fallback) const override;
    [[nodiscard]] std::wstring ReadText(const wchar_t* section, const wchar_t* key, const std::wstring& fallback,
                                        std::size_t maxChars) const override;
    // One key changed as one step (Edit).
    bool WriteText(const wchar_t* section, const wchar_t* key, const std::wstring& value) override;

    [[nodiscard]] bool View(const std::function<void(const SettingsStore&)>& read) const override;
    // The new file is written in UTF-16LE with its byte-order mark, so that every text stays Unicode whatever the
    // system's ANSI code page is; a file without the mark (made by hand or by an older version, in the ANSI code
    // page or in UTF-8 with its mark) is read in its own encoding and keeps every line. False, with the file as it
    // was, when it cannot be read, is read-only, or the new file cannot be written whole (no room, no access).
    [[nodiscard]] bool Edit(const std::function<bool(SettingsStore&)>& change) override;

private:
    std::wstring path_;
};

// The folder of the running executable, ending with a backslash.
[[nodiscard]] std::wstring ModuleFolder();

// The user's documents folder, or empty.
[[nodiscard]] std::wstring DocumentsFolder();

}  // namespace vistrel

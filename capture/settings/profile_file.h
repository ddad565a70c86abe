// One settings file, read and written one key per call through the
// private-profile functions with its full path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vistrel {

class ProfileFile {
public:
    explicit ProfileFile(std::wstring path) : path_(std::move(path)) {}

    [[nodiscard]] const std::wstring& path() const { return path_; }

    [[nodiscard]] int ReadInt(const wchar_t* section, const wchar_t* key, int fallback) const;
    // At most bufferChars - 1 characters come back; longer values are cut.
    [[nodiscard]] std::wstring ReadText(const wchar_t* section, const wchar_t* key, const std::wstring& fallback,
                                        std::size_t bufferChars) const;
    // A key character: only the first character counts.
    [[nodiscard]] std::uint8_t ReadKey(const wchar_t* section, const wchar_t* key, std::uint8_t fallback) const;

    // Writing never converts an existing file. A file that does not exist yet
    // is started with a UTF-16LE byte-order mark, so that the Japanese texts
    // stay Unicode whatever the system's ANSI code page is.
    bool WriteText(const wchar_t* section, const wchar_t* key, const std::wstring& value) const;
    bool WriteInt(const wchar_t* section, const wchar_t* key, int value) const;

private:
    void CreateUnicodeFileIfMissing() const;

    std::wstring path_;
};

}  // namespace vistrel

/*
 * Wraps the Windows private-profile calls for one ini file. Integers are written as text through
 * WriteText, which first makes sure the file exists; key characters are read as short texts and
 * reduced to a code.
 */
#include "capture/settings/profile_file.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "capture/settings/setting_rules.h"
#include "win32/scoped.h"

namespace vistrel {

int ProfileFile::ReadInt(const wchar_t* section, const wchar_t* key, int fallback) const {
    // The call returns an unsigned value; the cast turns a fallback of -1 back from 4294967295.
    return static_cast<int>(GetPrivateProfileIntW(section, key, fallback, path_.c_str()));
}

std::wstring ProfileFile::ReadText(const wchar_t* section, const wchar_t* key, const std::wstring& fallback,
                                   std::size_t bufferChars) const {
    std::vector<wchar_t> buffer(bufferChars, L'\0');
    const DWORD n = GetPrivateProfileStringW(section, key, fallback.c_str(), buffer.data(),
                                             static_cast<DWORD>(buffer.size()), path_.c_str());
    return std::wstring(buffer.data(), std::min<std::size_t>(n, bufferChars - 1));
}

std::uint8_t ProfileFile::ReadKey(const wchar_t* section, const wchar_t* key, std::uint8_t fallback) const {
    // A fallback of 65 is passed as "A" and comes back as 65. A stored character above 255 gives
    // 0, not the fallback.
    const std::wstring def(1, static_cast<wchar_t>(fallback));
    return KeyCodeFromText(ReadText(section, key, fallback ? def : std::wstring(), 2));
}

bool ProfileFile::WriteText(const wchar_t* section, const wchar_t* key, const std::wstring& value) const {
    // Must precede the write, which would otherwise create a missing file itself, as ANSI text.
    CreateUnicodeFileIfMissing();
    return WritePrivateProfileStringW(section, key, value.c_str(), path_.c_str()) != FALSE;
}

bool ProfileFile::WriteInt(const wchar_t* section, const wchar_t* key, int value) const {
    return WriteText(section, key, std::to_wstring(value));
}

void ProfileFile::CreateUnicodeFileIfMissing() const {
    if (GetFileAttributesW(path_.c_str()) != INVALID_FILE_ATTRIBUTES) return;
    // CREATE_NEW fails if the file has appeared since the check, so its contents are not
    // overwritten.
    win32::FileHandle file(
        CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return;  // a folder we cannot write to: the write that follows fails silently too
    static const unsigned char kBom[] = {0xFF, 0xFE};
    DWORD written = 0;
    WriteFile(file.get(), kBom, sizeof kBom, &written, nullptr);
}

}  // namespace vistrel

#include "settings/profile_file.h"

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <vector>

#include "win32/scoped.h"

namespace vistrel {

int ProfileFile::ReadInt(const wchar_t* section, const wchar_t* key, int fallback) const {
    return static_cast<int>(GetPrivateProfileIntW(section, key, fallback, path_.c_str()));
}

std::wstring ProfileFile::ReadText(const wchar_t* section, const wchar_t* key, const std::wstring& fallback,
                                   std::size_t maxChars) const {
    // A value that fills the buffer may have been cut: read again with a larger one while the caller wants more.
    std::size_t size = std::min<std::size_t>(maxChars, 1023) + 1;
    for (;;) {
        std::vector<wchar_t> buffer(size, L'\0');
        const DWORD n = GetPrivateProfileStringW(section, key, fallback.c_str(), buffer.data(),
                                                 static_cast<DWORD>(buffer.size()), path_.c_str());
        const std::size_t got = std::min<std::size_t>(n, size - 1);
        if (got < size - 1 || size - 1 >= maxChars || size >= (1u << 24))
            return std::wstring(buffer.data(), std::min(got, maxChars));
        size = std::min<std::size_t>(maxChars, (size - 1) * 4) + 1;
    }
}

bool ProfileFile::WriteText(const wchar_t* section, const wchar_t* key, const std::wstring& value) {
    CreateUnicodeFileIfMissing();
    return WritePrivateProfileStringW(section, key, value.c_str(), path_.c_str()) != FALSE;
}

void ProfileFile::CreateUnicodeFileIfMissing() const {
    if (GetFileAttributesW(path_.c_str()) != INVALID_FILE_ATTRIBUTES) return;
    win32::FileHandle file(
        CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return;  // a folder we cannot write to: the write that follows fails silently too
    static const unsigned char kBom[] = {0xFF, 0xFE};
    DWORD written = 0;
    WriteFile(file.get(), kBom, sizeof kBom, &written, nullptr);
}

std::wstring ModuleFolder() {
    // A path longer than the buffer comes back cut: grow the buffer until it fits.
    std::wstring folder(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, folder.data(), static_cast<DWORD>(folder.size()));
        if (n < folder.size()) {
            folder.resize(n);
            break;
        }
        if (folder.size() >= 32768) {
            folder.clear();
            break;
        }
        folder.resize(folder.size() * 2);
    }
    const auto slash = folder.find_last_of(L"\\/");
    folder.resize(slash == std::wstring::npos ? 0 : slash + 1);
    return folder;
}

std::wstring DocumentsFolder() {
    wchar_t buffer[MAX_PATH] = {};
    if (!SHGetSpecialFolderPathW(nullptr, buffer, CSIDL_PERSONAL, FALSE)) return {};
    return buffer;
}

}  // namespace vistrel

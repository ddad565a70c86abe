#include "settings/profile_file.h"

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <optional>
#include <string>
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
    if (!MakeUnicodeFile()) return false;
    return WritePrivateProfileStringW(section, key, value.c_str(), path_.c_str()) != FALSE;
}

namespace {

constexpr unsigned char kUtf16Bom[] = {0xFF, 0xFE};
constexpr unsigned char kUtf16BigEndianBom[] = {0xFE, 0xFF};
constexpr unsigned char kUtf8Bom[] = {0xEF, 0xBB, 0xBF};

template <std::size_t N>
bool StartsWith(const std::string& bytes, const unsigned char (&mark)[N]) {
    return bytes.size() >= N && std::equal(mark, mark + N, reinterpret_cast<const unsigned char*>(bytes.data()));
}

std::optional<std::string> ReadWhole(HANDLE file) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size) || size.QuadPart > (1 << 26)) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!bytes.empty() &&
        (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) || read != bytes.size()))
        return std::nullopt;
    return bytes;
}

bool WriteWhole(const std::wstring& path, const std::wstring& text, DWORD creation) {
    win32::FileHandle file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD written = 0;
    const DWORD textBytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    return WriteFile(file.get(), kUtf16Bom, sizeof kUtf16Bom, &written, nullptr) && written == sizeof kUtf16Bom &&
           (textBytes == 0 ||
            (WriteFile(file.get(), text.data(), textBytes, &written, nullptr) && written == textBytes)) &&
           FlushFileBuffers(file.get());
}

}  // namespace

bool ProfileFile::MakeUnicodeFile() const {
    const DWORD attributes = GetFileAttributesW(path_.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        // A folder we cannot write to: the write that follows fails and says so.
        WriteWhole(path_, L"", CREATE_NEW);
        return true;
    }
    std::optional<std::string> bytes;
    {
        win32::FileHandle file(CreateFileW(path_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) return true;  // the write that follows meets the same obstacle and reports it
        bytes = ReadWhole(file.get());
    }
    if (!bytes) return false;
    if (StartsWith(*bytes, kUtf16Bom) || StartsWith(*bytes, kUtf16BigEndianBom)) return true;
    if (attributes & FILE_ATTRIBUTE_READONLY) return false;

    // Made by hand or by an older version: in the ANSI code page (or UTF-8 with its mark). The conversion is
    // written beside the file and then put in its place, so that a failure leaves the file as it was.
    const bool utf8 = StartsWith(*bytes, kUtf8Bom);
    const std::size_t skip = utf8 ? sizeof kUtf8Bom : 0;
    const char* data = bytes->data() + skip;
    const int length = static_cast<int>(bytes->size() - skip);
    const UINT codePage = utf8 ? CP_UTF8 : CP_ACP;
    std::wstring text(static_cast<std::size_t>(length), L'\0');  // never more characters than bytes
    if (length > 0) {
        const int n = MultiByteToWideChar(codePage, 0, data, length, text.data(), length);
        if (n <= 0) return false;
        text.resize(static_cast<std::size_t>(n));
    }
    const std::wstring converted = path_ + L".unicode";
    if (!WriteWhole(converted, text, CREATE_ALWAYS) ||
        !MoveFileExW(converted.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(converted.c_str());
        return false;
    }
    return true;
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

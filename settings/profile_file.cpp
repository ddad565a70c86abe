#include "settings/profile_file.h"

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdint>
#include <cwctype>
#include <optional>
#include <string>
#include <vector>

#include "win32/scoped.h"

namespace vistrel {

namespace {

constexpr unsigned char kUtf16Bom[] = {0xFF, 0xFE};
constexpr unsigned char kUtf16BigEndianBom[] = {0xFE, 0xFF};
constexpr unsigned char kUtf8Bom[] = {0xEF, 0xBB, 0xBF};

// Longer than any settings file either program writes by far; a larger file is not ours to read.
constexpr LONGLONG kLargestFile = 1 << 26;
// How long a reader or writer waits for the other program's step; each step takes milliseconds.
constexpr DWORD kLockWaitMs = 10000;
// How often the new file is tried in the old one's place while another program reads it.
constexpr int kReplaceTries = 25;
constexpr DWORD kReplacePauseMs = 20;

template <std::size_t N>
bool StartsWith(const std::string& bytes, const unsigned char (&mark)[N]) {
    return bytes.size() >= N && std::equal(mark, mark + N, reinterpret_cast<const unsigned char*>(bytes.data()));
}

// The lock of one settings file, shared by every program of this session that reads or changes it: a named
// mutex whose name follows the file's path. A holder that died leaves the file whole, so its lock is taken over.
class FileLock {
public:
    explicit FileLock(const std::wstring& path) {
        std::uint64_t hash = 14695981039346656037ull;  // FNV-1a over the path, whatever its case
        for (const wchar_t c : path) {
            hash ^= static_cast<std::uint64_t>(std::towupper(static_cast<wint_t>(c)));
            hash *= 1099511628211ull;
        }
        wchar_t name[64];
        swprintf(name, 64, L"Local\\Vistrel.SettingsFile.%016llx", static_cast<unsigned long long>(hash));
        mutex_.reset(CreateMutexW(nullptr, FALSE, name));
        if (!mutex_) return;
        const DWORD wait = WaitForSingleObject(mutex_.get(), kLockWaitMs);
        held_ = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock() {
        if (held_) ReleaseMutex(mutex_.get());
    }

    [[nodiscard]] bool held() const { return held_; }

private:
    win32::KernelHandle mutex_;
    bool held_ = false;
};

// The text of a settings file's bytes: UTF-16 with its mark (either order), UTF-8 with its mark, else the ANSI
// code page, as the profile functions read a file. None when the bytes are no text of that encoding.
std::optional<std::wstring> DecodeText(const std::string& bytes) {
    if (StartsWith(bytes, kUtf16Bom) || StartsWith(bytes, kUtf16BigEndianBom)) {
        const bool swap = StartsWith(bytes, kUtf16BigEndianBom);
        std::wstring text((bytes.size() - 2) / 2, L'\0');
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto lo = static_cast<unsigned char>(bytes[2 + 2 * i + (swap ? 1 : 0)]);
            const auto hi = static_cast<unsigned char>(bytes[2 + 2 * i + (swap ? 0 : 1)]);
            text[i] = static_cast<wchar_t>(lo | (hi << 8));
        }
        return text;
    }
    const bool utf8 = StartsWith(bytes, kUtf8Bom);
    const std::size_t skip = utf8 ? sizeof kUtf8Bom : 0;
    const int length = static_cast<int>(bytes.size() - skip);
    std::wstring text(static_cast<std::size_t>(length), L'\0');  // never more characters than bytes
    if (length == 0) return text;
    const int n = MultiByteToWideChar(utf8 ? CP_UTF8 : CP_ACP, 0, bytes.data() + skip, length, text.data(), length);
    if (n <= 0) return std::nullopt;
    text.resize(static_cast<std::size_t>(n));
    return text;
}

// The file's text; an empty text when there is no file. None when it cannot be read.
std::optional<std::wstring> ReadFileText(const std::wstring& path) {
    win32::FileHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return std::wstring();
        return std::nullopt;
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart > kLargestFile) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!bytes.empty() &&
        (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) || read != bytes.size()))
        return std::nullopt;
    return DecodeText(bytes);
}

// Writes `text` as a whole new file at `path`: its mark and UTF-16LE, flushed to the disk, then checked by its
// size. False when any of it failed; the caller removes what is left.
bool WriteNewFile(const std::wstring& path, const std::wstring& text) {
    std::string bytes(reinterpret_cast<const char*>(kUtf16Bom), sizeof kUtf16Bom);
    for (const wchar_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>((c >> 8) & 0xFF);
    }
    win32::FileHandle file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD written = 0;
    LARGE_INTEGER size{};
    return WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size() && FlushFileBuffers(file.get()) && GetFileSizeEx(file.get(), &size) &&
           size.QuadPart == static_cast<LONGLONG>(bytes.size());
}

// Puts the new file in the old one's place in one step. Another program that reads the old file at that moment
// may keep it from being replaced for a while.
bool ReplaceWith(const std::wstring& path, const std::wstring& newFile) {
    for (int i = 0; i < kReplaceTries; ++i) {
        if (MoveFileExW(newFile.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
        const DWORD error = GetLastError();
        if (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED && error != ERROR_LOCK_VIOLATION) break;
        Sleep(kReplacePauseMs);
    }
    return false;
}

}  // namespace

bool ProfileFile::PathTooLong() const {
    return path_.size() >= MAX_PATH;
}

std::optional<ProfileDocument> ProfileFile::Read() const {
    if (PathTooLong()) return std::nullopt;
    const FileLock lock(path_);
    if (!lock.held()) return std::nullopt;
    const std::optional<std::wstring> text = ReadFileText(path_);
    if (!text) return std::nullopt;
    return ProfileDocument(*text);
}

int ProfileFile::ReadInt(const wchar_t* section, const wchar_t* key, int fallback) const {
    const auto document = Read();
    return document ? document->ReadInt(section, key, fallback) : fallback;
}

std::wstring ProfileFile::ReadText(const wchar_t* section, const wchar_t* key, const std::wstring& fallback,
                                   std::size_t maxChars) const {
    const auto document = Read();
    return document ? document->ReadText(section, key, fallback, maxChars) : fallback.substr(0, maxChars);
}

bool ProfileFile::WriteText(const wchar_t* section, const wchar_t* key, const std::wstring& value) {
    return Edit([&](SettingsStore& file) { return file.WriteText(section, key, value); });
}

bool ProfileFile::View(const std::function<void(const SettingsStore&)>& read) const {
    const auto document = Read();
    if (!document) return false;
    read(*document);
    return true;
}

bool ProfileFile::Edit(const std::function<bool(SettingsStore&)>& change) {
    if (PathTooLong()) return false;
    const FileLock lock(path_);
    if (!lock.held()) return false;
    const std::optional<std::wstring> text = ReadFileText(path_);
    if (!text) return false;
    ProfileDocument document(*text);
    if (!change(document)) return false;
    if (!document.changed()) return true;
    const DWORD attributes = GetFileAttributesW(path_.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return false;

    // Beside the file, so that putting it in place is a rename on the same disk. Only the lock's holder writes it.
    const std::wstring newFile = path_ + L".new";
    if (WriteNewFile(newFile, document.Text()) && ReplaceWith(path_, newFile)) return true;
    DeleteFileW(newFile.c_str());
    return false;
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

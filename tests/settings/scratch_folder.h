// A fresh folder beside the test program for one test's files.
#pragma once

#include <windows.h>

#include <fstream>
#include <string>
#include <vector>

#include "settings/profile_file.h"

namespace vistrel::testing_support {

// Gives a settings test a named folder beside the test module and reads or writes whole files
// there as raw bytes. FreshFolder makes the scratch folder first and the named one below it
// second, because CreateDirectoryW makes just one level per call. It then deletes the files an
// earlier run left, passes over subfolders, and returns the path with its closing backslash.
inline std::wstring FreshFolder(const std::wstring& name) {
    std::wstring folder = ModuleFolder() + L"scratch\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    folder += name + L"\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    WIN32_FIND_DATAW fd;
    HANDLE find = FindFirstFileW((folder + L"*").c_str(), &fd);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileW((folder + fd.cFileName).c_str());
        } while (FindNextFileW(find, &fd));
        FindClose(find);
    }
    return folder;
}

inline std::string ReadBytes(const std::wstring& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes text as UTF-16LE with a byte-order mark, the form our files take.
inline void WriteUnicodeFile(const std::wstring& path, const std::wstring& text) {
    std::ofstream out(path.c_str(), std::ios::binary);
    out.write("\xFF\xFE", 2);
    // Two bytes per character relies on the 16-bit wchar_t of Windows.
    out.write(reinterpret_cast<const char*>(text.data()), static_cast<std::streamsize>(text.size() * 2));
}

inline bool FileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace vistrel::testing_support

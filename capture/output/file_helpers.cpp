#include "capture/output/file_helpers.h"

#include <windows.h>

#include "win32/scoped.h"

namespace vistrel {

bool FindFileMatch(const std::wstring& pattern) {
    WIN32_FIND_DATAW data;
    win32::FindHandle find(FindFirstFileW(pattern.c_str(), &data));
    return static_cast<bool>(find);
}

bool PathExists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void MakeDir(const std::wstring& path) {
    if (!PathExists(path)) CreateDirectoryW(path.c_str(), nullptr);
}

void MakeDirTree(const std::wstring& path) {
    if (PathExists(path)) return;
    for (std::size_t i = path.find(L'\\'); i != std::wstring::npos; i = path.find(L'\\', i + 1)) {
        if (i == 0 || path[i - 1] == L'\\' || path[i - 1] == L':') continue;  // a root, a drive or a UNC start
        MakeDir(path.substr(0, i));
    }
}

}  // namespace vistrel

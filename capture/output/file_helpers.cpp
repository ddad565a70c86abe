#include "capture/output/file_helpers.h"

#include <windows.h>

#include "capture/output/output_path.h"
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
    for (const std::wstring& folder : FolderChain(path)) MakeDir(folder);
}

}  // namespace vistrel

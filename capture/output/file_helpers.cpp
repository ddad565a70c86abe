/*
 * Checks names, creates folders and cleans up around a save. The list MakeDirTree returns is what
 * RemoveEmptyFolders expects, so a save that comes to nothing can take back its own folders and no
 * others.
 */
#include "capture/output/file_helpers.h"

#include <windows.h>

#include "capture/output/output_path.h"
#include "imaging/write_error.h"
#include "win32/scoped.h"

namespace vistrel {

// The wildcard only gathers candidates; HoldsName decides on each, and the first hit ends the
// search.
bool NameTaken(const std::wstring& basePath) {
    WIN32_FIND_DATAW data;
    win32::FindHandle find(FindFirstFileW((basePath + L".*").c_str(), &data));
    if (!find) return false;
    do {
        if (HoldsName(data.cFileName)) return true;
    } while (FindNextFileW(find.get(), &data));
    return false;
}

bool PathExists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// False both for a path that exists already and for a failed creation.
bool MakeDir(const std::wstring& path) {
    return !PathExists(path) && CreateDirectoryW(path.c_str(), nullptr);
}

std::vector<std::wstring> MakeDirTree(const std::wstring& path) {
    std::vector<std::wstring> made;
    if (PathExists(path)) return made;
    for (const std::wstring& folder : FolderChain(path)) {
        // A failure does not end the loop, so the result may cover part of the path. Folders that
        // existed before are not in it.
        if (MakeDir(folder)) made.push_back(folder);
    }
    return made;
}

void RemoveEmptyFolders(const std::vector<std::wstring>& outermostFirst) {
    // RemoveDirectoryW leaves a folder that holds anything.
    for (auto folder = outermostFirst.rbegin(); folder != outermostFirst.rend(); ++folder)
        RemoveDirectoryW(folder->c_str());
}

// The pattern is a coarse filter: IsWriterTemporary must also accept the name, and directories are
// skipped.
void RemoveWriterTemporaries(const std::wstring& folder) {
    WIN32_FIND_DATAW data;
    win32::FindHandle find(FindFirstFileW((folder + L"*.~?").c_str(), &data));
    if (!find) return;
    do {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && imaging::IsWriterTemporary(data.cFileName))
            DeleteFileW((folder + data.cFileName).c_str());
    } while (FindNextFileW(find.get(), &data));
}

}  // namespace vistrel

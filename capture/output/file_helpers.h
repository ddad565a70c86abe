// File-system helpers of the save commands.
#pragma once

#include <string>
#include <vector>

namespace vistrel {

// Some entry named `basePath` with any extension, or none, holds that name (see HoldsName).
[[nodiscard]] bool NameTaken(const std::wstring& basePath);
[[nodiscard]] bool PathExists(const std::wstring& path);
// True when the folder was made here.
[[nodiscard]] bool MakeDir(const std::wstring& path);
// Creates every missing folder of a path that ends with a backslash; gives the folders it made, outermost first.
std::vector<std::wstring> MakeDirTree(const std::wstring& path);
// Removes the folders that are still empty, innermost first.
void RemoveEmptyFolders(const std::vector<std::wstring>& outermostFirst);
// Removes the temporary files that killed or crashed saves left in `folder` (which ends with a backslash).
void RemoveWriterTemporaries(const std::wstring& folder);

}  // namespace vistrel

// File-system helpers of the save commands.
#pragma once

#include <string>

namespace vistrel {

// Some entry matches the pattern (wildcards allowed).
[[nodiscard]] bool FindFileMatch(const std::wstring& pattern);
[[nodiscard]] bool PathExists(const std::wstring& path);
void MakeDir(const std::wstring& path);
// Creates every missing folder of a path that ends with a backslash.
void MakeDirTree(const std::wstring& path);

}  // namespace vistrel

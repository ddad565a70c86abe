// The shell's folder browser.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace vistrel::dialog {

// Shows the browser owned by `owner`, rooted at the desktop, with `title` above the tree, offering file-system
// folders only. Gives the chosen folder's path; nullopt when the user cancels or the choice has no path.
[[nodiscard]] std::optional<std::wstring> ChooseFolder(HWND owner, std::wstring_view title);

}  // namespace vistrel::dialog

// The shortcut to the capture program in the user's Startup folder, which makes the shell start it at logon.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vistrel {

enum class ShortcutOutcome { kCreated, kCreateFailed, kDeleted, kDeleteFailed };

// The string-table id of the text written to the debugger output for an outcome.
[[nodiscard]] unsigned ShortcutOutcomeTextId(ShortcutOutcome outcome);

// "<Startup folder>\Vistrel.lnk"; none when the Startup folder cannot be found or the path would not fit
// MAX_PATH.
[[nodiscard]] std::optional<std::wstring> StartupShortcutPath();

[[nodiscard]] bool StartupShortcutExists();

// Creates (or overwrites) the shortcut, pointing at Vistrel.exe in `exeFolder`, or deletes it, and writes the
// outcome's text to the debugger output. A path that cannot be built fails the operation.
ShortcutOutcome ApplyStartupShortcut(bool wanted, std::wstring_view exeFolder);

}  // namespace vistrel

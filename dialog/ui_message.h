// A message of the string tables: the id of its text and the arguments that fill the text's %1, %2, ... markers.
// The logic that decides a message stays portable; the window that shows it looks the text up.
#pragma once

#include <string>
#include <vector>

namespace vistrel::dialog {

struct UiMessage {
    unsigned id = 0;
    std::vector<std::wstring> arguments;
    friend bool operator==(const UiMessage&, const UiMessage&) = default;
};

}  // namespace vistrel::dialog

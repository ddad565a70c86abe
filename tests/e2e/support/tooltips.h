// The tooltip windows of other processes, read from outside. The notification area's tooltip and balloon texts
// cannot be asked from the shell, but the shell shows them in tooltip controls, whose tools can be read with the
// tooltip messages and a buffer in the shell's own memory.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

struct Tooltip {
    HWND window;
    bool visible;
    bool balloon;  // TTS_BALLOON
    std::wstring title;
    std::vector<std::wstring> texts;  // one for each tool
};

// Every top-level tooltip control that belongs to another process.
[[nodiscard]] std::vector<Tooltip> ForeignTooltips();

// What those tooltips show, for failure messages: visibility, balloon style, title and texts (non-ASCII as '?').
[[nodiscard]] std::string DescribeTooltips();

// The first tool text of those tooltips that contains `part`; empty when none does.
[[nodiscard]] std::wstring TooltipTextWith(const std::wstring& part, bool balloon);

}  // namespace e2e

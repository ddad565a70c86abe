/*
 * Formats a step's name and the current performance-counter value into one line and hands it to
 * the debug output.
 */
#include "capture/overlay/mode_marks.h"

#include <windows.h>

#include <cwchar>

namespace vistrel {

void MarkModeStep(const wchar_t* step) noexcept {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    wchar_t line[80];
    std::swprintf(line, 80, L"Vistrel mode: %ls %lld", step, static_cast<long long>(now.QuadPart));
    OutputDebugStringW(line);
}

}  // namespace vistrel

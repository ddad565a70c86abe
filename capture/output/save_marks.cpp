/*
 * Sends one line with the current performance counter to the debug output, formatted in a fixed
 * buffer of 80 characters.
 */
#include "capture/output/save_marks.h"

#include <windows.h>

#include <cwchar>

namespace vistrel {

void MarkStep(const wchar_t* what, const wchar_t* step) noexcept {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    wchar_t line[80];
    std::swprintf(line, 80, L"Vistrel %ls: %ls %lld", what, step, static_cast<long long>(now.QuadPart));
    OutputDebugStringW(line);
}

}  // namespace vistrel

#include "capture/output/save_marks.h"

#include <windows.h>

#include <cwchar>

namespace vistrel {

void MarkSavePhase(const wchar_t* phase) noexcept {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    wchar_t line[80];
    std::swprintf(line, 80, L"Vistrel save: %ls %lld", phase, static_cast<long long>(now.QuadPart));
    OutputDebugStringW(line);
}

}  // namespace vistrel

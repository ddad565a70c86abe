// The steps of a switch of selection mode in the debug output, as a save marks its phases (the selection benchmark
// listens): "Vistrel mode: <step> <QueryPerformanceCounter value>".
#pragma once

#include "capture/output/save_marks.h"

namespace vistrel {

// `step` names the step that ends here: a short word without spaces.
inline void MarkModeStep(const wchar_t* step) noexcept {
    MarkStep(L"mode", step);
}

}  // namespace vistrel

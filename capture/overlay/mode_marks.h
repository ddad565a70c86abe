// Where the time of a switch of selection mode goes, for whoever listens to the debug output (the selection
// benchmark does): at each step one line "Vistrel mode: <step> <QueryPerformanceCounter value>". A handful per
// switch; with nobody listening a mark costs a few microseconds.
#pragma once

namespace vistrel {

// `step` names the step that ends here: a short word without spaces.
void MarkModeStep(const wchar_t* step) noexcept;

}  // namespace vistrel

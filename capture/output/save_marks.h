// Where a save's time goes, for whoever listens to the debug output (the save benchmark does): at each phase
// boundary one line "Vistrel save: <phase> <QueryPerformanceCounter value>". A handful per save; with nobody
// listening a mark costs a few microseconds.
#pragma once

namespace vistrel {

// `phase` names the phase that ends here: a short word without spaces.
void MarkSavePhase(const wchar_t* phase) noexcept;

}  // namespace vistrel

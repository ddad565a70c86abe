// Where the time of a save or of a switch of selection mode goes, for whoever listens to the debug output (the save
// and the selection benchmarks do): at each step one line "Vistrel <what>: <step> <QueryPerformanceCounter value>".
// A handful per save or switch; with nobody listening a mark costs a few microseconds.
#pragma once

namespace vistrel {

// `what` names the kind of work ("save", "mode"), `step` the step that ends here: short words without spaces.
void MarkStep(const wchar_t* what, const wchar_t* step) noexcept;

// A phase of a save: "Vistrel save: <phase> <counter>".
inline void MarkSavePhase(const wchar_t* phase) noexcept {
    MarkStep(L"save", phase);
}

}  // namespace vistrel

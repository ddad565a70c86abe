// How the capture program turns the values stored in the settings file into the values it uses.
#pragma once

#include "settings/stored_settings.h"

namespace vistrel {

inline constexpr int kDefaultKind = 16;  // JPEG only
inline constexpr int kWhite = 0xFFFFFF;
// White was the colour key of the old single frame window; a white line still becomes this near-white, which looks
// the same.
inline constexpr int kFrameWhiteSubstitute = 0xFFFFFE;

[[nodiscard]] constexpr int AdjustKind(int kind) {
    return kind == 0 ? kDefaultKind : kind;
}
[[nodiscard]] constexpr int AdjustLineColor(int colour) {
    return colour == kWhite ? kFrameWhiteSubstitute : colour;
}
[[nodiscard]] constexpr int ClampLineBold(int bold) {
    return bold < 1 ? 1 : bold > 10 ? 10 : bold;
}
// The pause before a context-menu save, in ms. It blocks the program, so a hand-edited value counts as 0 when
// negative and never as more than a few seconds.
inline constexpr int kLongestSavePauseMs = 10000;
[[nodiscard]] constexpr int SavePauseMs(int waitTime) {
    return waitTime < 0 ? 0 : waitTime > kLongestSavePauseMs ? kLongestSavePauseMs : waitTime;
}

// The values the capture program uses, from the values as stored.
inline void ApplyCaptureAdjustments(StoredSettings& s) {
    s.kind = AdjustKind(s.kind);
    s.lineColor1 = AdjustLineColor(s.lineColor1);
    s.lineColor2 = AdjustLineColor(s.lineColor2);
    s.lineBold = ClampLineBold(s.lineBold);
    s.waitTime = SavePauseMs(s.waitTime);
}

}  // namespace vistrel

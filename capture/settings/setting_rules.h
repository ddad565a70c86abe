// How the capture program takes settings values that need more than a plain read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vistrel {

inline constexpr int kDefaultKind = 16;              // JPEG only
inline constexpr int kWhite = 0xFFFFFF;
inline constexpr int kFrameWhiteSubstitute = 0xFFFFFE;  // white is the frame window's colour key

[[nodiscard]] constexpr int AdjustKind(int kind) { return kind == 0 ? kDefaultKind : kind; }
[[nodiscard]] constexpr int AdjustLineColor(int colour) {
    return colour == kWhite ? kFrameWhiteSubstitute : colour;
}
[[nodiscard]] constexpr int ClampLineBold(int bold) { return bold < 1 ? 1 : bold > 10 ? 10 : bold; }
// The pause before a context-menu save, in ms. It blocks the program, so a hand-edited value counts as 0 when
// negative and never as more than a few seconds.
inline constexpr int kLongestSavePauseMs = 10000;
[[nodiscard]] constexpr int SavePauseMs(int waitTime) {
    return waitTime < 0 ? 0 : waitTime > kLongestSavePauseMs ? kLongestSavePauseMs : waitTime;
}

// A stored key character: its code is the first character's code. Codes above
// 255 cannot be a virtual-key code and mean "no key" (an empty value too).
[[nodiscard]] constexpr std::uint8_t KeyCodeFromText(std::wstring_view text) {
    if (text.empty() || static_cast<unsigned>(text[0]) > 0xFF) return 0;
    return static_cast<std::uint8_t>(text[0]);
}

// Documents folder, a backslash unless it ends in one, "VistrelImage", a backslash.
[[nodiscard]] inline std::wstring DefaultImageFolder(const std::wstring& documentsFolder) {
    std::wstring folder = documentsFolder;
    if (folder.empty() || folder.back() != L'\\') folder += L'\\';
    return folder + L"VistrelImage\\";
}

}  // namespace vistrel

// Two key fields with one combination make one command unreachable: the mode hotkey is system-wide and comes
// before any accelerator, and of two equal accelerators only the first acts. So no two of the fourteen key fields
// may hold the same combination.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vistrel {

// The key fields' labels on the key page, without the closing colon, in field order: the mode hotkey first,
// then the accelerators in the order of the dialog's key fields.
inline constexpr std::array<std::wstring_view, 14> kKeyFieldLabels = {
    L"モード切替",
    L"画像保存フォルダを開く",
    L"設定形式で保存(選択範囲)",
    L"設定形式で保存(全範囲)",
    L"BMP保存(選択範囲)",
    L"BMP保存(全範囲)",
    L"JPEG保存(選択範囲)",
    L"JPEG保存(全範囲)",
    L"GIF保存(選択範囲)",
    L"GIF保存(全範囲)",
    L"PNG保存(選択範囲)",
    L"PNG保存(全範囲)",
    L"クリップボード保存(選択範囲)",
    L"クリップボード保存(全範囲)",
};

struct KeyClash {
    std::size_t first;   // the earlier field
    std::size_t second;  // the later field, the one to change
};

// Whether two hot-key control values act as one combination in the capture program: the same key with the same
// Shift, Ctrl and Alt (the extended-key flag is not stored).
[[nodiscard]] bool SameKeyCombination(std::uint16_t a, std::uint16_t b);

// Fields compared with SameKeyCombination; an empty field (no key) clashes with nothing. `hotKeyValues`: the hot-key
// controls' values in field order. The clash whose later field comes first.
[[nodiscard]] std::optional<KeyClash> FindKeyClash(std::span<const std::uint16_t> hotKeyValues);

// The message for a clash of the fields labelled `first` and `second` on `combination`.
[[nodiscard]] std::wstring KeyClashMessage(std::wstring_view first, std::wstring_view second,
                                           std::wstring_view combination);

// The message for a mode hotkey that another program holds.
[[nodiscard]] std::wstring HotKeyTakenMessage(std::wstring_view combination);

}  // namespace vistrel

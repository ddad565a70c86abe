// The pages of the settings dialog: which controls each tab shows, and the controls no page shows.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace vistrel {

inline constexpr int kPageCount = 9;

// The Japanese tab captions in tab order, as the help's page of the settings program heads its sections; the dialog
// reads its captions from the string tables of the interface language (IDS_TAB_SAVE ...). A tab's index is its page
// number.
inline constexpr std::array<std::wstring_view, kPageCount> kTabCaptions = {
    L"保存", L"保存サイズ", L"キー", L"BMP", L"JPEG", L"GIF", L"PNG", L"動作", L"表示"};

// The controls of page `page`; empty outside 0 to kPageCount - 1.
[[nodiscard]] std::span<const int> PageControls(int page);

// The page that shows the control, -1 when none does.
[[nodiscard]] int PageOf(int controlId);

// Controls that exist for their values only and stay hidden on every page.
[[nodiscard]] std::span<const int> NeverShownControls();

}  // namespace vistrel

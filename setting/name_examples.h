// The examples beside the two name templates, made by the capture program's own expansion so that they show
// the names it will write. The dialog puts its example prefix before them.
#pragma once

#include <string>
#include <string_view>

#include "capture/output/name_template.h"

namespace vistrel {

// The folders below the image folder that the capture program makes at `time` (nested ones joined by
// backslashes). A serial token is not expanded in folder names. A template that expands to more than
// kMaxExpansion characters, or to ".." alone, gives the empty text.
[[nodiscard]] std::wstring FolderNameExample(std::wstring_view folderTemplate, const LocalTime& time,
                                             const DateNames& names);

// The file name at `time` with the serial number 1, and ".bmp"; the empty text when the name expands to nothing.
[[nodiscard]] std::wstring FileNameExample(std::wstring_view fileTemplate, const LocalTime& time,
                                           const DateNames& names);

// The command list as the help's page of name commands shows it; the dialog shows the same text from its string
// table (IDS_COMMAND_LIST).
inline constexpr std::wstring_view kCommandListText =
    L"【コマンド一覧】：\n"
    L"\u3000%Y\t：\u3000年(4桁)\n"
    L"\u3000%y\t：\u3000年(下2桁)\n"
    L"\u3000%m\t：\u3000月 (01～12) \n"
    L"\u3000%d\t：\u3000日 (01～31) \n"
    L"\u3000%H\t：\u3000時 (00～23) \n"
    L"\u3000%I\t：\u3000時 (01～12) \n"
    L"\u3000%M\t：\u3000分 (00～59) \n"
    L"\u3000%S\t：\u3000秒 (00～59) \n"
    L"\n"
    L"【コマンド一覧(ファイル名のみ)】：\n"
    L"\u3000%nX：\u3000通番(Xに桁数(1～9)を指定)\n"
    L"\n"
    L"【使用不可文字】：\n"
    L"\u3000\\\u3000/\u3000:\u3000*\u3000?\u3000\"\u3000<\u3000>\u3000|\n";

}  // namespace vistrel

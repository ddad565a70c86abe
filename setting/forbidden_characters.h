// The characters that a Windows file name cannot hold, and the messages that list them.
#pragma once

#include <string>
#include <string_view>

namespace vistrel {

// In the order in which the checks look for them and the messages list them.
inline constexpr std::wstring_view kForbiddenNameCharacters = L"\\/:*?\"<>|";

// The first of `characters`, in their order, that `text` holds; 0 when it holds none.
[[nodiscard]] wchar_t FirstForbiddenCharacter(std::wstring_view text, std::wstring_view characters);

// "\n\n【　c1　c2 …　】\n\n": each character after an ideographic space, between empty lines.
[[nodiscard]] std::wstring CharacterListText(std::wstring_view characters);

// The first line, the character list and "登録処理を中断します。".
[[nodiscard]] std::wstring ForbiddenCharacterMessage(std::wstring_view firstLine, std::wstring_view characters);

// The last line of every message that stops a registration.
inline constexpr std::wstring_view kAbortLine = L"登録処理を中断します。";

}  // namespace vistrel

// The characters that a Windows file name cannot hold, and the messages that list them.
#pragma once

#include <string>
#include <string_view>

#include "dialog/ui_message.h"

namespace vistrel {

// In the order in which the checks look for them and the messages list them.
inline constexpr std::wstring_view kForbiddenNameCharacters = L"\\/:*?\"<>|";

// The first of `characters`, in their order, that `text` holds; 0 when it holds none.
[[nodiscard]] wchar_t FirstForbiddenCharacter(std::wstring_view text, std::wstring_view characters);

// "　c1　c2 …　": each character after an ideographic space, and one more at the end.
[[nodiscard]] std::wstring CharacterListText(std::wstring_view characters);

// The message of text `textId`, whose %1 is the character list.
[[nodiscard]] dialog::UiMessage ForbiddenCharacterMessage(unsigned textId, std::wstring_view characters);

}  // namespace vistrel

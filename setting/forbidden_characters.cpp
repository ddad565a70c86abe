#include "setting/forbidden_characters.h"

namespace vistrel {

namespace {
constexpr wchar_t kIdeographicSpace = L'\u3000';
}

wchar_t FirstForbiddenCharacter(std::wstring_view text, std::wstring_view characters) {
    for (wchar_t c : characters)
        if (text.find(c) != std::wstring_view::npos) return c;
    return 0;
}

std::wstring CharacterListText(std::wstring_view characters) {
    std::wstring list = L"\n\n【";
    for (wchar_t c : characters) {
        list += kIdeographicSpace;
        list += c;
    }
    list += kIdeographicSpace;
    list += L"】\n\n";
    return list;
}

std::wstring ForbiddenCharacterMessage(std::wstring_view firstLine, std::wstring_view characters) {
    std::wstring message(firstLine);
    message += CharacterListText(characters);
    message += kAbortLine;
    return message;
}

}  // namespace vistrel

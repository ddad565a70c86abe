/*
 * Searches a text for characters from a given list and builds the message that shows that list to
 * the user.
 */
#include "setting/forbidden_characters.h"

namespace vistrel {

namespace {
constexpr wchar_t kIdeographicSpace = L'\u3000';
}

wchar_t FirstForbiddenCharacter(std::wstring_view text, std::wstring_view characters) {
    // The list's order decides, not the text's: with kForbiddenNameCharacters, "a?b:c" gives ':'
    // because it precedes '?' in the list.
    for (wchar_t c : characters)
        if (text.find(c) != std::wstring_view::npos) return c;
    return 0;
}

std::wstring CharacterListText(std::wstring_view characters) {
    std::wstring list;
    for (wchar_t c : characters) {
        list += kIdeographicSpace;
        list += c;
    }
    list += kIdeographicSpace;
    return list;
}

dialog::UiMessage ForbiddenCharacterMessage(unsigned textId, std::wstring_view characters) {
    return {textId, {CharacterListText(characters)}};
}

}  // namespace vistrel

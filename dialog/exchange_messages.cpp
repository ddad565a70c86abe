#include "dialog/exchange_messages.h"

#include "dialog/integer_text.h"
#include "dialog/text_ids.h"

namespace vistrel::dialog {

std::wstring FillPlaceholders(std::wstring_view pattern, const std::vector<std::wstring>& arguments) {
    std::wstring out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == L'%' && i + 1 < pattern.size() && pattern[i + 1] >= L'1' && pattern[i + 1] <= L'9') {
            const std::size_t index = static_cast<std::size_t>(pattern[i + 1] - L'1');
            if (index < arguments.size()) {
                out += arguments[index];
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

UiMessage NotAnIntegerMessage() {
    return {IDS_DIALOG_NOT_AN_INTEGER, {}};
}

UiMessage IntegerRangeMessage(int min, int max) {
    return {IDS_DIALOG_INTEGER_RANGE, {FormatInteger(min), FormatInteger(max)}};
}

UiMessage TextLengthMessage(int maxChars) {
    return {IDS_DIALOG_TEXT_LENGTH, {FormatInteger(maxChars)}};
}

}  // namespace vistrel::dialog

#include "dialog/exchange_messages.h"

#include "dialog/integer_text.h"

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

std::wstring NotAnIntegerMessage() {
    return L"整数を入力してください。";
}

std::wstring IntegerRangeMessage(int min, int max) {
    return FillPlaceholders(L"%1 から %2 までの整数を入力してください。", {FormatInteger(min), FormatInteger(max)});
}

std::wstring TextLengthMessage(int maxChars) {
    return FillPlaceholders(L"%1 文字以内で入力してください。", {FormatInteger(maxChars)});
}

}  // namespace vistrel::dialog

#include "dialog/exchange_messages.h"

#include "dialog/integer_text.h"

namespace dialog {

std::wstring fill_placeholders(std::wstring_view pattern, const std::vector<std::wstring>& arguments) {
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

std::wstring not_an_integer_message() {
    return L"整数を入力してください。";
}

std::wstring integer_range_message(int min, int max) {
    return fill_placeholders(L"%1 から %2 までの整数を入力してください。", {format_integer(min), format_integer(max)});
}

std::wstring text_length_message(int max_chars) {
    return fill_placeholders(L"%1 文字以内で入力してください。", {format_integer(max_chars)});
}

}  // namespace dialog

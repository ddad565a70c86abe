// Numbers typed into the dialog and read from list entries: each parse agrees with a plain reading of the digits,
// saturates or refuses past the int range, and a range check takes exactly the numbers inside it.
#include <climits>
#include <cwctype>
#include <optional>

#include "dialog/exchange_table.h"
#include "dialog/integer_text.h"
#include "settings/comma_list.h"
#include "tests/dialog/fake_controls.h"
#include "tests/fuzz/fuzz_input.h"

namespace vistrel::fuzzing {
namespace {

struct Reading {
    bool negative = false;
    bool digits = false;
    bool pastRange = false;   // beyond the magnitude of INT_MIN
    long long magnitude = 0;  // at most 2^31
    std::size_t end = 0;      // just past the digits
};

// The sign and the digits from `start`, the value kept exact up to just past the int range.
Reading ReadDigits(std::wstring_view text, std::size_t start) {
    Reading r;
    std::size_t i = start;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) r.negative = text[i++] == L'-';
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        r.digits = true;
        r.magnitude = r.magnitude * 10 + (text[i] - L'0');
        if (r.magnitude > 1LL << 31) {
            r.pastRange = true;
            r.magnitude = 1LL << 31;
        }
    }
    r.end = i;
    return r;
}

std::optional<int> InRange(const Reading& r) {
    const long long value = r.negative ? -r.magnitude : r.magnitude;
    if (r.pastRange || value < INT_MIN || value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace
}  // namespace vistrel::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vistrel;
    using namespace vistrel::fuzzing;
    FuzzInput in(data, size);
    const int min = static_cast<int>(in.Number(INT32_MIN, INT32_MAX));
    const int max = static_cast<int>(in.Number(INT32_MIN, INT32_MAX));
    const auto [rest, restSize] = in.Rest();
    const std::wstring text = WideText(rest, restSize);

    // A list entry: leading white space, a sign, digits; saturated; no number is 0.
    std::size_t start = 0;
    while (start < text.size() && std::iswspace(text[start])) ++start;
    const Reading entry = ReadDigits(text, start);
    const int expected = InRange(entry).value_or(entry.negative ? INT_MIN : INT_MAX);
    FUZZ_CHECK(EntryToInt(text) == expected);

    // A dialog field: blanks, a sign, digits, blanks and nothing else, inside the int range.
    start = text.find_first_not_of(L" \t");
    std::optional<int> field;
    if (start != std::wstring::npos) {
        const Reading r = ReadDigits(text, start);
        const std::size_t tail = text.find_first_not_of(L" \t", r.end);
        if (r.digits && tail == std::wstring::npos) field = InRange(r);
    }
    const std::optional<int> parsed = dialog::ParseInteger(text);
    FUZZ_CHECK(parsed == field);
    if (parsed) FUZZ_CHECK(dialog::ParseInteger(dialog::FormatInteger(*parsed)) == parsed);

    // The exchange takes the field only inside its range, and a refused take leaves the value as it was.
    constexpr int kField = 1000;
    int value = 12345;
    dialog::ExchangeTable table;
    table.Add(dialog::Binding::Integer(kField, &value).WithRange(min, max));
    FakeControls controls;
    controls.texts[kField] = text;
    const bool taken = !table.Take(controls).has_value();
    FUZZ_CHECK(taken == (parsed && *parsed >= min && *parsed <= max));
    FUZZ_CHECK(value == (taken ? *parsed : 12345));
    return 0;
}

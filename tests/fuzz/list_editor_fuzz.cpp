// The list editors driven by a series of operations: the lists stay aligned with the rows, lists that fit the
// settings file keep fitting, and a step that is refused changes nothing.
#include "setting/list_editor.h"
#include "tests/fuzz/fuzz_input.h"

namespace vistrel::fuzzing {
namespace {

// Text() picks by position, so the digits, repeated to fill 40 of the 45 places, make most drawn
// texts numbers, while signs, commas and letters still turn up.
constexpr std::wstring_view kNumberCharacters = L"0123456789012345678901234567890123456789 -+,x";
constexpr std::wstring_view kCommentCharacters = L"abcdef 正方形,:\"|/\\";

// The state a refused step must leave as it was; the edited flag is not part of it.
struct Snapshot {
    std::vector<ListEntry> entries;
    std::vector<std::wstring> rows;
    int selectedRow;
    ListEntry fields;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

Snapshot Take(const ListEditor& editor) {
    return {editor.entries(), editor.rows(), editor.selectedRow(), editor.fields()};
}

bool Fits(const ListEditor& editor) {
    return FitsListLimit(editor.FirstTexts()) && FitsListLimit(editor.SecondTexts()) &&
           FitsListLimit(editor.Comments());
}

// The count comes from one byte, so a maxEntries of 300 yields 255 entries at most. Once the input
// runs out, the remaining texts are empty.
TextList Texts(FuzzInput& in, std::size_t maxEntries, std::size_t maxChars, std::wstring_view alphabet) {
    TextList list(in.Byte() % (maxEntries + 1));
    for (std::wstring& text : list) text = in.Text(maxChars, alphabet);
    return list;
}

// Holds after the fill and after each step, taken or refused. With 3 entries there are 4 rows, and
// selectedRow may run from -1 to 3.
void CheckAligned(const ListEditor& editor) {
    const std::size_t n = editor.entries().size();
    FUZZ_CHECK(editor.rows().size() == n + 1);
    FUZZ_CHECK(editor.rows().front().empty());  // the new-entry row
    FUZZ_CHECK(editor.FirstTexts().size() == n);
    FUZZ_CHECK(editor.SecondTexts().size() == (LimitsOf(editor.kind()).twoNumbers ? n : 0));
    FUZZ_CHECK(editor.Comments().size() == n);
    FUZZ_CHECK(editor.selectedRow() >= -1 && editor.selectedRow() <= static_cast<int>(n));
}

}  // namespace
}  // namespace vistrel::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vistrel;
    using namespace vistrel::fuzzing;
    FuzzInput in(data, size);
    const ListKind kind = static_cast<ListKind>(in.Byte() % 3);
    const ListLimits limits = LimitsOf(kind);
    ListEditor editor(kind);
    const TextList firsts = Texts(in, 300, 8, kNumberCharacters);
    const TextList seconds = Texts(in, 300, 8, kNumberCharacters);
    const TextList comments = Texts(in, 300, 8, kCommentCharacters);
    // The three lists are drawn with independent lengths, so the editor has to align unequal
    // columns itself.
    editor.Fill(firsts, seconds, comments);
    CheckAligned(editor);
    FUZZ_CHECK(!editor.edited());
    // The filled lists may already be over the limit; the check that ends each step applies only
    // while this is true.
    bool fits = Fits(editor);

    // Past its end the input gives only zeros, which would repeat case 0, so the loop stops there.
    for (int step = 0; step < 200 && !in.empty(); ++step) {
        const Snapshot before = Take(editor);
        const int rows = static_cast<int>(editor.rows().size());
        switch (in.Byte() % 9) {
            // Draws rows outside the list on both sides: with 4 rows, numbered 0 to 3, the range
            // is -2 to 5.
            case 0: editor.SetSelectedRow(static_cast<int>(in.Number(-2, rows + 1))); break;
            case 1: {
                ListEntry fields;
                fields.first = static_cast<int>(in.Number(-3, 70000));
                fields.second = static_cast<int>(in.Number(-3, 70000));
                // Half of the byte values replace the first number with one from the whole int
                // range, to reach the extremes.
                if (in.Byte() & 1) fields.first = static_cast<int>(in.Number(INT32_MIN, INT32_MAX));
                fields.comment = in.Text(40, kCommentCharacters);
                editor.SetFields(fields);
                break;
            }
            case 2: editor.Select(static_cast<int>(in.Number(-2, rows + 1))); break;
            case 3: {
                const RegisterResult result = editor.Register();
                if (result != RegisterResult::kDone) {
                    FUZZ_CHECK(Take(editor) == before);
                } else {
                    // After a successful registration the fields must hold numbers within the
                    // limits; the second counts only for kinds with two numbers.
                    const ListEntry& f = editor.fields();
                    FUZZ_CHECK(f.first >= 1 && f.first <= limits.enteredMax);
                    FUZZ_CHECK(!limits.twoNumbers || (f.second >= 1 && f.second <= limits.enteredMax));
                    FUZZ_CHECK(editor.edited());
                }
                break;
            }
            case 4:
                if (!editor.Delete()) FUZZ_CHECK(Take(editor) == before);
                break;
            case 5:
                if (!editor.MoveUp()) FUZZ_CHECK(Take(editor) == before);
                break;
            case 6:
                if (!editor.MoveDown()) FUZZ_CHECK(Take(editor) == before);
                break;
            case 7:
                editor.RestoreDefaults();
                // Defaults must fit whatever was loaded before, so a run that began over the limit
                // is held to it from here on.
                fits = Fits(editor);
                FUZZ_CHECK(fits);
                break;
            default: {
                const int value = static_cast<int>(in.Number(INT32_MIN, INT32_MAX));
                const int typed = editor.Typed(value);
                // A typed value comes back unchanged or, for kinds that clear, as 0; what such a
                // kind lets through must lie in 1 to enteredMax.
                FUZZ_CHECK(typed == value || (limits.clearsTyped && typed == 0));
                if (limits.clearsTyped && typed != 0) FUZZ_CHECK(typed >= 1 && typed <= limits.enteredMax);
                break;
            }
        }
        CheckAligned(editor);
        // Lists that fit the file are never made longer than it reads back.
        if (fits) FUZZ_CHECK(Fits(editor));
    }
    return 0;
}

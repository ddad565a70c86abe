/*
 * Runs a ListEditor without a dialog: a test fills it with stored texts, sets a selection and the
 * entry fields, calls operations and compares rows, entries, selection and fields. Row 0 is the
 * new-entry row, so the entry at index i stands in row i + 1 and the rows outnumber the entries by
 * one. Fill resets the selection and the numbers, so a starting state has to be set after it. The
 * table test covers the operations from the same three sizes; the tests after it cover stored
 * numbers out of range, defaults, length limits, the edited flag and the messages.
 */
#include "setting/list_editor.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "setting/resources/resource_ids.h"

namespace vistrel {
namespace {

// Put in front of the expected entries, so that comparing whole row vectors also proves that row 0
// stays in place and that entries start at row 1.
const std::wstring kNew;  // the new-entry row: its text is the dialog's

// One user action per value, mapped to an editor call in the loop of Operations. The results of
// delete and move are dropped there, so a case sees that nothing happened only through its
// unchanged rows and selection.
enum class Op { kSelect, kRegister, kDelete, kUp, kDown };
struct Step {
    Op op;
    int row = 0;  // kSelect only
};

// An editor over the fixed sizes 640 x 480 : a, 480 x 320 : b, 320 x 240 : c.
ListEditor ThreeSizes() {
    // The sizes become rows 1 to 3. Fill leaves row 0 selected and does not count as an edit,
    // which EditedOnlyByChanges relies on.
    ListEditor editor(ListKind::kFixSize);
    editor.Fill({L"640", L"480", L"320"}, {L"480", L"320", L"240"}, {L"a", L"b", L"c"});
    return editor;
}

// `rows` leaves out row 0, while both selections count it: with three entries, 3 is the last
// entry, 4 is one just appended and -1 is no selection.
struct Case {
    const char* name;
    int selected;      // the list box's selection before the steps
    ListEntry fields;  // the entry fields before the steps
    std::vector<Step> steps;
    // Cases without a register step expect kDone, because the loop starts from that value.
    RegisterResult lastRegister;     // result of the last register step
    std::vector<std::wstring> rows;  // after row 0
    int selectedAfter;
    ListEntry fieldsAfter;
};

// The selection and the fields are set separately, so they may disagree, as they do once the user
// has typed over a selected entry. With row 2 selected and 800 x 600 in the fields, Register
// replaces the entry at index 1 and keeps the selection; with row 0 or no row selected it appends
// and selects the new row.
TEST(ListEditor, Operations) {
    // Differs from the three stored sizes, so an operation that wrongly loads an entry into the
    // fields or clears them shows up.
    const ListEntry wide{16, 9, L"w"};
    // A refused register has to leave rows, selection and fields as they were, so that the user
    // can correct the typed text. In the delete-then-register case, removing row 2 leaves a and c
    // and selects row 0; the fields still hold 480 x 320 : b, so Register appends it as row 3
    // instead of overwriting a neighbour.
    const Case cases[] = {
        {"register on the new-entry row appends and selects it",
         0,
         wide,
         {{Op::kRegister}},
         RegisterResult::kDone,
         {L"640 x 480 : a", L"480 x 320 : b", L"320 x 240 : c", L"16 x 9 : w"},
         4,
         wide},
        {"register with no row selected appends",
         -1,
         wide,
         {{Op::kRegister}},
         RegisterResult::kDone,
         {L"640 x 480 : a", L"480 x 320 : b", L"320 x 240 : c", L"16 x 9 : w"},
         4,
         wide},
        {"register on an entry replaces it in place",
         2,
         {800, 600, L""},
         {{Op::kRegister}},
         RegisterResult::kDone,
         {L"640 x 480 : a", L"800 x 600 : ", L"320 x 240 : c"},
         2,
         {800, 600, L""}},
        {"a size the capture program stores (three 4K monitors)",
         0,
         {11520, 2160, L""},
         {{Op::kRegister}},
         RegisterResult::kDone,
         {L"640 x 480 : a", L"480 x 320 : b", L"320 x 240 : c", L"11520 x 2160 : "},
         4,
         {11520, 2160, L""}},
        {"a zero number registers nothing",
         0,
         {0, 9, L"w"},
         {{Op::kRegister}},
         RegisterResult::kMissingNumber,
         {L"640 x 480 : a", L"480 x 320 : b", L"320 x 240 : c"},
         0,
         {0, 9, L"w"}},
        {"a negative number registers nothing",
         1,
         {16, -9, L""},
         {{Op::kRegister}},
         RegisterResult::kMissingNumber,
         {L"640 x 480 : a", L"480 x 320 : b", L"320 x 240 : c"},
         1,
         {16, -9, L""}},
        {"a number beyond the limit registers nothing",
         0,
         {65536, 9, L""},
         {{Op::kRegister}},
         RegisterResult::kMissingNumber,
         {L"640 x 480 : a", L"480 x 320 : b", L"320 x 240 : c"},
         0,
         {65536, 9, L""}},
        {"a colon in the comment is refused",
         0,
         {16, 9, L"a:b"},
         {{Op::kRegister}},
         RegisterResult::kCommentRefused,
         {L"640 x 480 : a", L"480 x 320 : b", L"320 x 240 : c"},
         0,
         {16, 9, L"a:b"}},
        {"a comma in the comment is refused",
         2,
         {16, 9, L"a,b"},
         {{Op::kRegister}},
         RegisterResult::kCommentRefused,
         {L"640 x 480 : a", L"480 x 320 : b", L"320 x 240 : c"},
         2,
         {16, 9, L"a,b"}},
        {"the comment is checked before the numbers",
         0,
         {0, 0, L"?"},
         {{Op::kRegister}},
         RegisterResult::kCommentRefused,
         {L"640 x 480 : a", L"480 x 320 : b", L"320 x 240 : c"},
         0,
         {0, 0, L"?"}},
        {"deleting a middle entry selects the new-entry row, so register appends",
         2,
         {480, 320, L"b"},
         {{Op::kDelete}, {Op::kRegister}},
         RegisterResult::kDone,
         {L"640 x 480 : a", L"320 x 240 : c", L"480 x 320 : b"},
         3,
         {480, 320, L"b"}},
        {"deleting the last entry keeps the fields; register appends them again",
         3,
         {320, 240, L"c"},
         {{Op::kDelete}},
         RegisterResult::kDone,
         {L"640 x 480 : a", L"480 x 320 : b"},
         0,
         {320, 240, L"c"}},
        {"delete on the new-entry row does nothing",
         0,
         wide,
         {{Op::kDelete}},
         RegisterResult::kDone,
         {L"640 x 480 : a", L"480 x 320 : b", L"320 x 240 : c"},
         0,
         wide},
        {"delete with no row does nothing",
         -1,
         wide,
         {{Op::kDelete}},
         RegisterResult::kDone,
         {L"640 x 480 : a", L"480 x 320 : b", L"320 x 240 : c"},
         -1,
         wide},
        {"up moves the entry and its selection",
         3,
         wide,
         {{Op::kUp}},
         RegisterResult::kDone,
         {L"640 x 480 : a", L"320 x 240 : c", L"480 x 320 : b"},
         2,
         wide},
        {"up on the first entry does nothing",
         1,
         wide,
         {{Op::kUp}},
         RegisterResult::kDone,
         {L"640 x 480 : a", L"480 x 320 : b", L"320 x 240 : c"},
         1,
         wide},
        {"up on the new-entry row does nothing",
         0,
         wide,
         {{Op::kUp}},
         RegisterResult::kDone,
         {L"640 x 480 : a", L"480 x 320 : b", L"320 x 240 : c"},
         0,
         wide},
        {"down moves the entry and its selection",
         1,
         wide,
         {{Op::kDown}},
         RegisterResult::kDone,
         {L"480 x 320 : b", L"640 x 480 : a", L"320 x 240 : c"},
         2,
         wide},
        {"down on the last entry does nothing",
         3,
         wide,
         {{Op::kDown}},
         RegisterResult::kDone,
         {L"640 x 480 : a", L"480 x 320 : b", L"320 x 240 : c"},
         3,
         wide},
        {"down on the new-entry row does nothing",
         0,
         wide,
         {{Op::kDown}},
         RegisterResult::kDone,
         {L"640 x 480 : a", L"480 x 320 : b", L"320 x 240 : c"},
         0,
         wide},
        {"a selection outside the rows is no row",
         7,
         wide,
         {{Op::kDown}, {Op::kUp}, {Op::kDelete}},
         RegisterResult::kDone,
         {L"640 x 480 : a", L"480 x 320 : b", L"320 x 240 : c"},
         -1,
         wide},
        {"selecting an entry shows it",
         0,
         wide,
         {{Op::kSelect, 2}},
         RegisterResult::kDone,
         {L"640 x 480 : a", L"480 x 320 : b", L"320 x 240 : c"},
         2,
         {480, 320, L"b"}},
        {"selecting the new-entry row clears the fields",
         2,
         wide,
         {{Op::kSelect, 0}},
         RegisterResult::kDone,
         {L"640 x 480 : a", L"480 x 320 : b", L"320 x 240 : c"},
         0,
         {}},
        {"registering a selected entry unchanged keeps the list",
         0,
         {},
         {{Op::kSelect, 3}, {Op::kRegister}},
         RegisterResult::kDone,
         {L"640 x 480 : a", L"480 x 320 : b", L"320 x 240 : c"},
         3,
         {320, 240, L"c"}},
        {"down twice, then up",
         1,
         wide,
         {{Op::kDown}, {Op::kDown}, {Op::kUp}},
         RegisterResult::kDone,
         {L"480 x 320 : b", L"640 x 480 : a", L"320 x 240 : c"},
         2,
         wide},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListEditor editor = ThreeSizes();
        // The fields are set after the selection, so the case's own values stand whatever
        // selecting does. Row 7 is outside the four rows, and its case expects -1 to be read back.
        editor.SetSelectedRow(c.selected);
        editor.SetFields(c.fields);
        RegisterResult last = RegisterResult::kDone;
        for (const Step& step : c.steps) {
            switch (step.op) {
                case Op::kSelect: editor.Select(step.row); break;
                case Op::kRegister: last = editor.Register(); break;
                case Op::kDelete: editor.Delete(); break;
                case Op::kUp: editor.MoveUp(); break;
                case Op::kDown: editor.MoveDown(); break;
            }
        }
        EXPECT_EQ(last, c.lastRegister);
        std::vector<std::wstring> rows = {kNew};
        rows.insert(rows.end(), c.rows.begin(), c.rows.end());
        EXPECT_EQ(editor.rows(), rows);
        EXPECT_EQ(editor.selectedRow(), c.selectedAfter);
        EXPECT_EQ(editor.fields(), c.fieldsAfter);
        // The lists to write stay in step with the rows.
        ASSERT_EQ(editor.entries().size(), c.rows.size());
        // Rebuilds each row from the three lists meant for the file: after appending {16, 9, w},
        // the texts 16, 9 and w must share the last index. The size check before it ends the whole
        // test on a mismatch, which keeps the index within the expected entries.
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(c.rows[i],
                      editor.FirstTexts()[i] + L" x " + editor.SecondTexts()[i] + L" : " + editor.Comments()[i]);
    }
}

// A hand-edited entry outside what the fields take is shown brought into it, so the next take passes.
TEST(ListEditor, SelectingAStoredEntryOutOfRangeShowsItInRange) {
    // Each number is brought to the nearer end of 0 to 65535 on its own: -5 becomes 0, 70000 and
    // 100000 become 65535, and the 3 beside 70000 stays.
    ListEditor ratio(ListKind::kRatio);
    ratio.Fill({L"-5", L"70000"}, {L"100000", L"3"}, {L"a", L"b"});
    ratio.Select(1);
    EXPECT_EQ(ratio.fields(), (ListEntry{0, 65535, L"a"}));
    ratio.Select(2);
    EXPECT_EQ(ratio.fields(), (ListEntry{65535, 3, L"b"}));

    // The scale comes down to the take limit of 1000, one above the largest scale that Register
    // accepts (see ScaleRegister). The shown number therefore passes the take, but has to be
    // changed before it can be registered.
    ListEditor scale(ListKind::kScale);
    scale.Fill({L"5000"}, {}, {});
    scale.Select(1);
    EXPECT_EQ(scale.fields().first, LimitsOf(ListKind::kScale).takeMax);
}

// Delete keeps the fields and selects row 0, which turns the next Register into an append: 320 x
// 240 : c leaves row 3 and comes back as row 3. Here Select loads the fields, and the result of
// Delete is checked too: true when an entry was removed.
TEST(ListEditor, DeletingTheLastEntryThenRegisterAppendsIt) {
    ListEditor editor = ThreeSizes();
    editor.Select(3);
    ASSERT_TRUE(editor.Delete());
    ASSERT_EQ(editor.Register(), RegisterResult::kDone);
    EXPECT_EQ(editor.rows().back(), L"320 x 240 : c");
    EXPECT_EQ(editor.rows().size(), 4u);
    EXPECT_EQ(editor.selectedRow(), 3);
}

// Rows show the stored texts unchanged, while entries hold the numbers read from them, and the
// texts to write are made from those numbers. So " 3" is shown with its space but written as "3",
// and "x9" is shown as it is but read and written as 0.
TEST(ListEditor, FillShowsStoredTexts) {
    ListEditor ratio(ListKind::kRatio);
    // Set before Fill on purpose, to see what Fill clears: for ratios the comment goes along with
    // the numbers, for scales below only the numbers go.
    ratio.SetFields({5, 6, L"old"});
    // Entries are the positions both number lists have; missing comments are empty.
    ratio.Fill({L" 3", L"16", L"21"}, {L"4", L"x9"}, {L"c"});
    // The third width, 21, has no partner in the second list and is dropped; the second entry has
    // no comment and stays.
    EXPECT_EQ(ratio.rows(), (std::vector<std::wstring>{kNew, L" 3 x 4 : c", L"16 x x9 : "}));
    EXPECT_EQ(ratio.entries(), (std::vector<ListEntry>{{3, 4, L"c"}, {16, 0, L""}}));
    EXPECT_EQ(ratio.selectedRow(), 0);
    EXPECT_EQ(ratio.fields(), ListEntry{});
    EXPECT_FALSE(ratio.edited());
    EXPECT_EQ(ratio.FirstTexts(), (TextList{L"3", L"16"}));
    EXPECT_EQ(ratio.SecondTexts(), (TextList{L"4", L"0"}));
    EXPECT_EQ(ratio.Comments(), (TextList{L"c", L""}));

    ListEditor scale(ListKind::kScale);
    scale.SetFields({5, 0, L"keep"});
    scale.Fill({L"20", L"150"}, {}, {L"", L"big", L"extra"});
    // Scales have no second number, so the first list alone decides how many entries there are:
    // two here, and the comment "extra" falls away.
    EXPECT_EQ(scale.rows(), (std::vector<std::wstring>{kNew, L"20% : ", L"150% : big"}));
    EXPECT_EQ(scale.fields(), (ListEntry{0, 0, L"keep"}));
    EXPECT_TRUE(scale.SecondTexts().empty());
    EXPECT_EQ(scale.Comments(), (TextList{L"", L"big"}));
}

// Each list starts with one entry of 7, selected and with other text typed, so anything that
// outlives the restore shows in the rows, the selection or the fields.
TEST(ListEditor, RestoreDefaults) {
    ListEditor ratio(ListKind::kRatio), size(ListKind::kFixSize), scale(ListKind::kScale);
    for (ListEditor* editor : {&ratio, &size, &scale}) {
        editor->Fill({L"7"}, {L"7"}, {});
        editor->Select(1);
        editor->SetFields({7, 7, L"typed"});
        editor->RestoreDefaults();
        EXPECT_EQ(editor->selectedRow(), 0);
        EXPECT_TRUE(editor->edited());
    }
    EXPECT_EQ(ratio.rows(),
              (std::vector<std::wstring>{kNew, L"1 x 1 : 正方形", L"3 x 4 : カメラ比率(縦)", L"4 x 3 : カメラ比率(横)",
                                         L"89 x 127 : 写真比率(縦)", L"127 x 89 : 写真比率(横)",
                                         L"100 x 148 : ハガキ比率(縦)", L"148 x 100 : ハガキ比率(横)"}));
    EXPECT_EQ(size.rows(), (std::vector<std::wstring>{kNew, L"640 x 480 : ", L"480 x 320 : ", L"320 x 240 : "}));
    EXPECT_EQ(scale.rows(), (std::vector<std::wstring>{kNew, L"20% : ", L"40% : ", L"60% : ", L"80% : ", L"100% : ",
                                                       L"120% : ", L"140% : ", L"160% : ", L"180% : ", L"200% : "}));
    // The ratio comment is cleared; the other two keep theirs.
    EXPECT_EQ(ratio.fields(), ListEntry{});
    EXPECT_EQ(size.fields(), (ListEntry{0, 0, L"typed"}));
    EXPECT_EQ(scale.fields(), (ListEntry{0, 0, L"typed"}));
    EXPECT_EQ(size.FirstTexts(), (TextList{L"640", L"480", L"320"}));
    // Comments have no element for row 0, so index 6 is the comment of row 7.
    EXPECT_EQ(ratio.Comments()[6], L"ハガキ比率(横)");
}

// Covers the upper edge, 999 against 1000. The second number is 0 throughout and does not stop a
// scale from being registered, whereas a zero is refused for a fixed size.
TEST(ListEditor, ScaleRegister) {
    ListEditor scale(ListKind::kScale);
    scale.Fill({L"50"}, {}, {L""});
    scale.SetFields({999, 0, L"max"});
    EXPECT_EQ(scale.Register(), RegisterResult::kDone);
    EXPECT_EQ(scale.rows().back(), L"999% : max");
    EXPECT_EQ(scale.entries().back(), (ListEntry{999, 0, L"max"}));
    // 1000 cannot be registered, even if the field's text change was not seen.
    scale.Select(0);
    // The first Register left its new row selected. Row 0 is selected again before this so that an
    // accepted 1000 would be appended and raise the count above 3 instead of replacing the 999.
    scale.SetFields({1000, 0, L""});
    EXPECT_EQ(scale.Register(), RegisterResult::kMissingNumber);
    EXPECT_EQ(scale.rows().size(), 3u);
}

// Typed gives the number a field keeps after its text changed. For fixed sizes and scales an
// out-of-range number becomes 0, so 65536 and 1000 both give 0; for ratios even 70000 comes back
// unchanged.
TEST(ListEditor, TypedNumbersAndTakeRanges) {
    struct TypedCase {
        ListKind kind;
        int typed, kept;
    };
    const TypedCase cases[] = {
        {ListKind::kFixSize, 0, 0},         {ListKind::kFixSize, 1, 1},       {ListKind::kFixSize, 11520, 11520},
        {ListKind::kFixSize, 65535, 65535}, {ListKind::kFixSize, 65536, 0},   {ListKind::kFixSize, -1, 0},
        {ListKind::kScale, 999, 999},       {ListKind::kScale, 1000, 0},      {ListKind::kScale, -5, 0},
        {ListKind::kRatio, 12345, 12345},   {ListKind::kRatio, 70000, 70000},  // no reaction; the take checks
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(ListEditor(c.kind).Typed(c.typed), c.kept);
    }
    // The scale limit is 1000 although Typed already turns 1000 into 0: the take accepts one
    // number more than the field keeps.
    EXPECT_EQ(LimitsOf(ListKind::kRatio).takeMax, 65535);
    EXPECT_EQ(LimitsOf(ListKind::kFixSize).takeMax, 65535);
    EXPECT_EQ(LimitsOf(ListKind::kScale).takeMax, 1000);
}

// The limit is on the joined text, commas included, not on the number of entries: 1023 characters
// pass and one more is refused.
TEST(ListEditor, ListsLongerThanTheCaptureProgramReadsAreRefused) {
    // 255 scales of "100" join to 1019 characters: one more still fits (1023), the next does not.
    ListEditor scale(ListKind::kScale);
    // 255 texts of 3 characters and 254 commas make 765 + 254 = 1019. Each further "100" adds 4
    // with its comma, so the 256th entry gives 1023 and the 257th would give 1027.
    scale.Fill(TextList(255, L"100"), {}, {});
    scale.SetFields({100, 0, L""});
    EXPECT_EQ(scale.Register(), RegisterResult::kDone);
    // Without this the row just appended would be replaced by an equal text, the length would stay
    // at 1023 and nothing would be refused.
    scale.Select(0);
    scale.SetFields({100, 0, L""});
    EXPECT_EQ(scale.Register(), RegisterResult::kListFull);
    EXPECT_EQ(scale.entries().size(), 256u);
    EXPECT_EQ(scale.rows().size(), 257u);

    // The comments count too, also when an entry is replaced by one with a longer comment.
    const std::wstring comment20(20, L'あ');
    // Each number list is only 48 digits and 47 commas, 95 characters, so the comment list alone
    // can reach the limit. A Japanese character counts as one, like the x and y below.
    TextList sizes(48, L"1"), comments(48, comment20);
    comments[0] = L"";  // 47 * 20 + 47 commas = 987
    ListEditor size(ListKind::kFixSize);
    size.Fill(sizes, sizes, comments);
    // Replaces the entry with the empty comment, so the length grows by the 20 characters alone,
    // with no new comma: 987 + 20.
    size.Select(1);
    size.SetFields({1, 1, std::wstring(20, L'x')});  // 1007: fits
    EXPECT_EQ(size.Register(), RegisterResult::kDone);
    // From here on Register appends, which costs a comma as well: 1007 + 1 + 20 = 1028, then 1007
    // + 1 + 15 = 1023. The refusal in between leaves row 0 selected, so the shorter comment needs
    // no new Select.
    size.Select(0);
    size.SetFields({1, 1, comment20});  // 1028: too long
    EXPECT_EQ(size.Register(), RegisterResult::kListFull);
    size.SetFields({1, 1, std::wstring(15, L'y')});  // 1023: fits
    EXPECT_EQ(size.Register(), RegisterResult::kDone);
}

// Selecting, typing into the fields, a move that has nowhere to go and a refused register all
// leave the flag clear.
TEST(ListEditor, EditedOnlyByChanges) {
    ListEditor editor = ThreeSizes();
    editor.Select(1);
    editor.MoveUp();  // nothing moves
    editor.SetFields({0, 0, L""});
    editor.Register();  // refused
    EXPECT_FALSE(editor.edited());
    // Row 1 is still selected, as neither the blocked move nor the refusal changed it, so this
    // swaps the first two entries. MarkSaved then clears the flag, and the next real change sets
    // it again.
    editor.MoveDown();
    EXPECT_TRUE(editor.edited());
    editor.MarkSaved();
    EXPECT_FALSE(editor.edited());
    editor.Select(1);
    editor.Delete();
    EXPECT_TRUE(editor.edited());
}

// The refused comment is reported with the ten forbidden characters as the message's argument,
// separated by full-width spaces (U+3000). A missing number gives no message at all, so a caller
// has to look at the result itself to tell it from success.
TEST(ListEditor, Messages) {
    EXPECT_EQ(RegisterMessage(RegisterResult::kCommentRefused),
              (dialog::UiMessage{IDS_COMMENT_FORBIDDEN,
                                 {L"\u3000\\\u3000/\u3000:\u3000*\u3000?\u3000\"\u3000<\u3000>\u3000|\u3000,\u3000"}}));
    EXPECT_EQ(RegisterMessage(RegisterResult::kListFull), (dialog::UiMessage{IDS_LIST_FULL, {}}));
    EXPECT_EQ(RegisterMessage(RegisterResult::kMissingNumber), std::nullopt);
    EXPECT_EQ(RegisterMessage(RegisterResult::kDone), std::nullopt);
}

}  // namespace
}  // namespace vistrel

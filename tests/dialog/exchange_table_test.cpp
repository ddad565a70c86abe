// The exchange engine with every kind of binding, on controls kept in maps.
#include "dialog/exchange_table.h"

#include <gtest/gtest.h>

#include "dialog/exchange_messages.h"
#include "fake_controls.h"

namespace vistrel {
namespace {

using dialog::Binding;

// Start values that lie within the limits set in MakeTable, so a Put followed straight by a Take
// passes and a failure comes from what a test changes in between.
struct Values {
    std::wstring name = L"abc";
    int number = 5;
    int flag = 1;
    int slider = 50;
    int combo = 2;
    int row = 0;
    int radio = 1;
    int last = 7;
    int hotKey = 0x0245;  // Ctrl+E
};

// The bindings keep pointers into v: Put reads from it and Take writes to it, so v has to outlive
// the table. The order of the Add calls is the order in which Take goes through the rows, which is
// why control 19 can serve as a later row than 10 to 13.
dialog::ExchangeTable MakeTable(Values& v) {
    dialog::ExchangeTable table;
    table.Add(Binding::Text(10, &v.name).WithMaxLength(4))
        .Add(Binding::Integer(11, &v.number).WithRange(1, 9))
        .Add(Binding::Check(12, &v.flag))
        .Add(Binding::Slider(13, &v.slider).WithRange(1, 100))
        .Add(Binding::ComboSelection(14, &v.combo))
        .Add(Binding::ListSelection(15, &v.row))
        .Add(Binding::RadioGroup({16, 17, 18}, &v.radio))
        .Add(Binding::Integer(19, &v.last))
        .Add(Binding::HotKey(20, &v.hotKey));
    return table;
}

TEST(ExchangeTable, PutShowsEveryValueAndLimitsTheEdit) {
    Values v;
    FakeControls controls;
    MakeTable(v).Put(controls);
    EXPECT_EQ(controls.texts[10], L"abc");
    EXPECT_EQ(controls.limits[10], 4);
    EXPECT_EQ(controls.texts[11], L"5");
    EXPECT_EQ(controls.checks[12], 1);
    EXPECT_EQ(controls.sliders[13], 50);
    EXPECT_EQ(controls.combos[14], 2);
    EXPECT_EQ(controls.lists[15], 0);
    // A radio group holds the index of its checked button: 1 means the second id, 17, and the
    // other two are cleared explicitly.
    EXPECT_EQ(controls.checks[16], 0);
    EXPECT_EQ(controls.checks[17], 1);
    EXPECT_EQ(controls.checks[18], 0);
    EXPECT_EQ(controls.texts[19], L"7");
    EXPECT_EQ(controls.hotKeys[20], 0x0245);
}

TEST(ExchangeTable, PutCheckStatesOutsideZeroToTwoAsUnchecked) {
    for (const int state : {-1, 0, 1, 2, 3, 16}) {
        Values v;
        v.flag = state;
        FakeControls controls;
        MakeTable(v).Put(controls);
        // 0, 1 and 2 are the states a check box can show; -1, 3 and 16 must arrive at the control
        // as 0.
        EXPECT_EQ(controls.checks[12], state >= 0 && state <= 2 ? state : 0) << state;
    }
}

TEST(ExchangeTable, TakeCopiesEveryControlBack) {
    Values v;
    FakeControls controls;
    const auto table = MakeTable(v);
    // Without this Put the maps would hand out empty texts, and the integer fields would fail the
    // Take.
    table.Put(controls);
    // Four characters is exactly the limit, and 9 and 100 below are the upper bounds, so this also
    // shows that limits are inclusive. The blanks around the 9 are skipped.
    controls.texts[10] = L"wxyz";
    controls.texts[11] = L" 9 ";
    controls.checks[12] = 0;
    controls.sliders[13] = 100;
    // -1, no selection, is taken over like any other index.
    controls.combos[14] = -1;
    controls.lists[15] = 3;
    controls.checks[17] = 0;
    controls.checks[18] = 1;
    controls.texts[19] = L"-3";
    controls.hotKeys[20] = 0x0C53;  // Alt+S with the extended-key flag, kept as the control gives it
    EXPECT_EQ(table.Take(controls), std::nullopt);
    EXPECT_EQ(v.name, L"wxyz");
    EXPECT_EQ(v.number, 9);
    EXPECT_EQ(v.flag, 0);
    EXPECT_EQ(v.slider, 100);
    EXPECT_EQ(v.combo, -1);
    EXPECT_EQ(v.row, 3);
    EXPECT_EQ(v.radio, 2);
    EXPECT_EQ(v.last, -3);
    EXPECT_EQ(v.hotKey, 0x0C53);

    controls.checks[18] = 0;
    EXPECT_EQ(table.Take(controls), std::nullopt);
    EXPECT_EQ(v.radio, -1) << "no button checked";
}

struct FailureCase {
    const char* what;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*spoil)(FakeControls&);
    int control;
    dialog::UiMessage message;
};

// One faulty field: the take stops there with its message, the values of later rows stay, and the put that
// follows shows the previous value again.
TEST(ExchangeTable, FirstFailingCheckEndsTheTake) {
    // The fake controls do not enforce the text limit, so five characters do reach the Take and
    // its own length check has to find them. The bounds in the expected messages are those given
    // to the bindings in MakeTable.
    const FailureCase cases[] = {
        {"too long", [](FakeControls& c) { c.texts[10] = L"12345"; }, 10, dialog::TextLengthMessage(4)},
        {"letter", [](FakeControls& c) { c.texts[11] = L"x"; }, 11, dialog::NotAnIntegerMessage()},
        {"empty", [](FakeControls& c) { c.texts[11] = L""; }, 11, dialog::NotAnIntegerMessage()},
        {"above range", [](FakeControls& c) { c.texts[11] = L"10"; }, 11, dialog::IntegerRangeMessage(1, 9)},
        {"slider below range", [](FakeControls& c) { c.sliders[13] = 0; }, 13, dialog::IntegerRangeMessage(1, 100)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Values v;
        FakeControls controls;
        const auto table = MakeTable(v);
        table.Put(controls);
        c.spoil(controls);
        // A valid number, so if v.last changes, the Take went on past the failing row.
        controls.texts[19] = L"8";  // a later row, changed in the control

        const auto failure = table.Take(controls);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->controlId, c.control);
        EXPECT_EQ(failure->message, c.message);
        EXPECT_EQ(v.last, 7) << "a later row was taken";

        // Shows 7 again in control 19: the edit in the later row is lost as well, since the Put
        // writes out each value as it stands.
        table.Put(controls);
        EXPECT_EQ(controls.texts[10], L"abc");
        EXPECT_EQ(controls.texts[11], L"5");
        EXPECT_EQ(controls.texts[19], L"7");
    }
}

TEST(ExchangeTable, RowOfSeveralBindingsTakesAllBeforeChecking) {
    int width = 1;
    int height = 2;
    dialog::ExchangeTable table;
    // The two bindings form one row: both texts must be integers before either range is checked,
    // and the variables are written only when both have passed.
    table.AddRow({Binding::Integer(1, &width).WithRange(0, 10000), Binding::Integer(2, &height).WithRange(0, 10000)});
    FakeControls controls;
    table.Put(controls);

    // The width is out of range but the height is not a number: the integer check of the row comes first.
    controls.texts[1] = L"20000";
    controls.texts[2] = L"h";
    auto failure = table.Take(controls);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->controlId, 2);
    EXPECT_EQ(failure->message, dialog::NotAnIntegerMessage());
    EXPECT_EQ(width, 1) << "a row is taken whole or not at all";

    // Now both are numbers, so the range check gets its turn and reports control 1. The valid 30
    // is still not stored, as its row failed.
    controls.texts[2] = L"30";
    failure = table.Take(controls);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->controlId, 1);
    EXPECT_EQ(failure->message, dialog::IntegerRangeMessage(0, 10000));
    EXPECT_EQ(height, 2);

    controls.texts[1] = L"640";
    EXPECT_EQ(table.Take(controls), std::nullopt);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 30);
}

}  // namespace
}  // namespace vistrel

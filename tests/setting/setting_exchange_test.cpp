// The settings dialog's exchange table: typed faults in its fields, as the user would meet them.
#include "setting/setting_exchange.h"

#include <gtest/gtest.h>

#include <string>

#include "dialog/exchange_messages.h"
#include "fake_controls.h"
#include "setting/values_from_settings.h"
#include "settings/settings_schema.h"
#include "setting/resources/resource_ids.h"

namespace vistrel {
namespace {

// What the dialog holds before it reads the settings file: every setting's default.
SettingValues Defaults() {
    return ValuesFromSettings(DefaultSettings(L""));
}

// `typed` replaces the control's text after the first Put; Take has to report that same control
// together with `message`.
struct FieldFault {
    const char* what;
    int control;
    std::wstring typed;
    dialog::UiMessage message;
};

TEST(SettingExchange, FaultyFieldStopsTheTakeThere) {
    const FieldFault cases[] = {
        {"letter in the width", IDC_WIDTH, L"32O", dialog::NotAnIntegerMessage()},
        {"scale zero", IDC_SCALE, L"0", dialog::IntegerRangeMessage(1, 999)},
        {"scale 1000", IDC_SCALE, L"1000", dialog::IntegerRangeMessage(1, 999)},
        {"wait time too long", IDC_WAIT_TIME, L"10000", dialog::IntegerRangeMessage(0, 9999)},
        {"31-character folder template", IDC_DIR_FORMAT, std::wstring(31, L'y'), dialog::TextLengthMessage(30)},
        {"fixed size above 65535", IDC_FIX_SIZE_V, L"65536", dialog::IntegerRangeMessage(0, 65535)},
        {"21-character scale comment", IDC_SCALE_COMMENT, std::wstring(21, L'c'), dialog::TextLengthMessage(20)},
        {"70000 in a ratio part", IDC_RATIO_H, L"70000", dialog::IntegerRangeMessage(0, 65535)},
        {"21-character ratio comment", IDC_RATIO_COMMENT, std::wstring(20, L'比') + L"x",
         dialog::TextLengthMessage(20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SettingValues values = Defaults();
        // The table works on `values` itself: Put reads from it and Take writes into it, so
        // `values` has to outlive the table.
        const auto table = MakeSettingExchange(values);
        FakeControls controls;
        table.Put(controls);
        const std::wstring shownBefore = controls.texts[c.control];

        controls.texts[c.control] = c.typed;
        // Changes in rows before and after the faulty one: only the earlier one is taken.
        controls.texts[IDC_SAVE_FOLDER] = L"D:\\shots\\";
        // The fault must not be overwritten, so the case about the ratio comment puts the 7 into
        // another ratio field, and the check of a later row is skipped for it below.
        controls.texts[IDC_RATIO_COMMENT == c.control ? IDC_RATIO_V : IDC_RATIO_COMMENT] = L"7";

        // Take goes through the rows in order, stores each value as it passes and stops at the
        // first fault without undoing anything. The save folder is therefore already new, while
        // the ratio comment after the fault keeps its default.
        const auto failure = table.Take(controls);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->controlId, c.control);
        EXPECT_EQ(failure->message, c.message);
        EXPECT_EQ(values.saveFolder, L"D:\\shots\\");
        if (c.control != IDC_RATIO_COMMENT) {
            EXPECT_EQ(values.ratioComment, L"");
        }

        // The faulty text never reached `values`, so a second Put shows the old text again.
        table.Put(controls);
        EXPECT_EQ(controls.texts[c.control], shownBefore) << "the previous value comes back";
    }
}

// Put sets these limits along with the texts. They equal the lengths that Take checks, and the
// final count proves that no other control gets one.
TEST(SettingExchange, TemplatesAndCommentsAreLimitedInTheEdit) {
    SettingValues values = Defaults();
    const auto table = MakeSettingExchange(values);
    FakeControls controls;
    table.Put(controls);
    EXPECT_EQ(controls.limits[IDC_DIR_FORMAT], 30);
    EXPECT_EQ(controls.limits[IDC_FILE_FORMAT], 30);
    EXPECT_EQ(controls.limits[IDC_FIX_SIZE_COMMENT], 20);
    EXPECT_EQ(controls.limits[IDC_SCALE_COMMENT], 20);
    EXPECT_EQ(controls.limits[IDC_RATIO_COMMENT], 20);
    EXPECT_EQ(controls.limits.size(), 5u);
}

// A take straight after Put must find no fault, or the dialog could not be closed without editing.
// Of the two size choices exactly one is checked.
TEST(SettingExchange, DefaultsPassATakeUnchanged) {
    SettingValues values = Defaults();
    const auto table = MakeSettingExchange(values);
    FakeControls controls;
    table.Put(controls);
    EXPECT_EQ(controls.texts[IDC_JPG_QUALITY_NUMBER], L"100");
    EXPECT_EQ(controls.checks[IDC_SIZE_NORMAL], 1);
    EXPECT_EQ(controls.checks[IDC_SIZE_FIXED], 0);
    EXPECT_EQ(controls.checks[IDC_KIND_JPG], 1);
    EXPECT_EQ(table.Take(controls), std::nullopt);
    EXPECT_EQ(values.dirFormat, L"%Y-%m-%d");
    EXPECT_EQ(values.waitTime, 350);
}

// A template longer than its limit from a hand-edited file is shown and kept until the user edits it.
TEST(SettingExchange, LongStoredTextIsKeptUntilEdited) {
    // 40 characters are over the limit of 30, yet the take passes because the control still shows
    // the text that Put wrote.
    SettingValues values = Defaults();
    values.fileFormat = std::wstring(40, L'f');
    const auto table = MakeSettingExchange(values);
    FakeControls controls;
    table.Put(controls);
    EXPECT_EQ(table.Take(controls), std::nullopt);
    EXPECT_EQ(values.fileFormat, std::wstring(40, L'f'));

    // One character shorter is still too long, and now the text differs from the one shown, so the
    // length check applies.
    controls.texts[IDC_FILE_FORMAT] = std::wstring(39, L'f');
    const auto failure = table.Take(controls);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->controlId, IDC_FILE_FORMAT);
}

// Entries the capture program stores (a fixed size of three 4K monitors side by side, its reduced ratio) pass.
TEST(SettingExchange, StoredListEntriesPassATake) {
    // Three widths of 3840 make 11520, well within the 65535 allowed for a size. The ratio fields
    // take five digits too, as 12345 shows.
    SettingValues values = Defaults();
    const auto table = MakeSettingExchange(values);
    FakeControls controls;
    table.Put(controls);
    controls.texts[IDC_FIX_SIZE_H] = L"11520";
    controls.texts[IDC_FIX_SIZE_V] = L"2160";
    controls.texts[IDC_RATIO_H] = L"16";
    controls.texts[IDC_RATIO_V] = L"12345";
    EXPECT_EQ(table.Take(controls), std::nullopt);
    EXPECT_EQ(values.fixSizeWidth, 11520);
    EXPECT_EQ(values.ratioV, 12345);
}

}  // namespace
}  // namespace vistrel

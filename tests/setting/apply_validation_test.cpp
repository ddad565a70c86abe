/*
 * Checks which single problem is reported when the settings are applied, and with which message.
 * ValidateApply receives the save folder, the two name templates and the key codes, and returns
 * the first failure or nothing. The order is part of the contract: empty fields, then forbidden
 * characters, then keys.
 */
#include "setting/apply_validation.h"

#include <gtest/gtest.h>

#include <array>

#include "setting/forbidden_characters.h"
#include "setting/resources/resource_ids.h"

namespace vistrel {
namespace {

// The list exactly as the messages show it: each character after an ideographic space, and one more at the end.
const std::wstring kList = L"\u3000\\\u3000/\u3000:\u3000*\u3000?\u3000\"\u3000<\u3000>\u3000|\u3000";
const dialog::UiMessage kFolderChars{IDS_DIR_FORMAT_FORBIDDEN, {kList}};
const dialog::UiMessage kFileChars{IDS_FILE_FORMAT_FORBIDDEN, {kList}};
const dialog::UiMessage kNone{};

TEST(ForbiddenCharacters, ListText) {
    EXPECT_EQ(CharacterListText(kForbiddenNameCharacters), kList);
}

// The views point at string literals, which live as long as the program, so the table can hold
// them without copies.
struct Case {
    const wchar_t* name;
    std::wstring_view folder, dir, file;
    std::optional<ApplyField> field;
    dialog::UiMessage message;
};

TEST(ApplyValidation, FirstFailureInOrder) {
    // Forbidden characters are searched in list order, and for each one the folder template comes
    // before the file template. With a:b and x\y the backslash stands earlier in the list than the
    // colon, so the file is reported; with a* and b* the character is the same and the folder
    // wins.
    const Case cases[] = {
        {L"all fine", L"C:\\img", L"%Y-%m-%d", L"%n4", std::nullopt, kNone},
        {L"folder empty before empty templates", L"", L"", L"", ApplyField::kSaveFolder, {IDS_SAVE_FOLDER_EMPTY, {}}},
        {L"folder template empty", L"C:\\img", L"", L"", ApplyField::kDirFormat, {IDS_DIR_FORMAT_EMPTY, {}}},
        {L"file template empty, folder template bad",
         L"C:\\img",
         L"a:b",
         L"",
         ApplyField::kFileFormat,
         {IDS_FILE_FORMAT_EMPTY, {}}},
        {L"backslash in the file beats colon in the folder", L"C:\\img", L"a:b", L"x\\y", ApplyField::kFileFormat,
         kFileChars},
        {L"same character: the folder first", L"C:\\img", L"a*", L"b*", ApplyField::kDirFormat, kFolderChars},
        {L"slash in the folder beats bar in the file", L"C:\\img", L"a/b", L"c|d", ApplyField::kDirFormat,
         kFolderChars},
        {L"last character", L"C:\\img", L"%Y", L"a|", ApplyField::kFileFormat, kFileChars},
        {L"quote", L"C:\\img", L"\"", L"%n4", ApplyField::kDirFormat, kFolderChars},
        {L"the save folder may hold any of them", L"C:\\a:b*?", L"%Y", L"%n4", std::nullopt, kNone},
        {L"percent, comma, blanks are fine", L"C:\\img", L"%% a,b", L" %n4 ", std::nullopt, kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto failure = ValidateApply({c.folder, c.dir, c.file, {}});
        // Compared before either optional is read: past this point both hold a value or neither
        // does.
        ASSERT_EQ(failure.has_value(), c.field.has_value());
        if (!failure) continue;
        EXPECT_EQ(failure->field, *c.field);
        EXPECT_EQ(failure->message, c.message);
    }
}

TEST(ApplyValidation, KeysThatCannotBeStoredComeLast) {
    // The key index counts from 0: the letter and the empty field 0 pass, and 0x0D at index 2 is
    // reported.
    const std::array<std::uint8_t, 4> keys = {'E', 0, 0x0D, 0x0A};  // Enter in the third field
    auto failure = ValidateApply({L"C:\\img", L"%Y", L"%n4", keys});
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->field, ApplyField::kKey);
    EXPECT_EQ(failure->keyIndex, 2u);
    EXPECT_EQ(failure->message, (dialog::UiMessage{IDS_UNSTORABLE_KEY, {}}));

    // The same keys are still wrong, but the colon in the folder template is found first.
    failure = ValidateApply({L"C:\\img", L"a:b", L"%n4", keys});
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->field, ApplyField::kDirFormat);

    // Tab and Escape pass although they are control codes, so the check is not a plain test for
    // codes below 0x20.
    const std::array<std::uint8_t, 5> storable = {' ', '\t', 0x1B, 0x80, 0xFF};
    EXPECT_FALSE(ValidateApply({L"C:\\img", L"%Y", L"%n4", storable}));
}

}  // namespace
}  // namespace vistrel

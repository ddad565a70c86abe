/*
 * Checks the dialog's input from the cheapest test to the key codes and returns at the first
 * failure, with the field and a message made from a string resource; an empty result lets the save
 * go on.
 */
#include "setting/apply_validation.h"

#include "setting/forbidden_characters.h"
#include "setting/key_field.h"
#include "setting/resources/resource_ids.h"

namespace vistrel {

std::optional<ValidationFailure> ValidateApply(const ApplyInput& input) {
    if (input.saveFolder.empty()) return ValidationFailure{ApplyField::kSaveFolder, 0, {IDS_SAVE_FOLDER_EMPTY, {}}};
    if (input.dirFormat.empty()) return ValidationFailure{ApplyField::kDirFormat, 0, {IDS_DIR_FORMAT_EMPTY, {}}};
    if (input.fileFormat.empty()) return ValidationFailure{ApplyField::kFileFormat, 0, {IDS_FILE_FORMAT_EMPTY, {}}};
    // Both templates are searched for one character before the next is tried, and the message
    // lists the whole forbidden set, not just the character found.
    for (wchar_t c : kForbiddenNameCharacters) {
        if (input.dirFormat.find(c) != std::wstring_view::npos)
            return ValidationFailure{ApplyField::kDirFormat, 0,
                                     ForbiddenCharacterMessage(IDS_DIR_FORMAT_FORBIDDEN, kForbiddenNameCharacters)};
        if (input.fileFormat.find(c) != std::wstring_view::npos)
            return ValidationFailure{ApplyField::kFileFormat, 0,
                                     ForbiddenCharacterMessage(IDS_FILE_FORMAT_FORBIDDEN, kForbiddenNameCharacters)};
    }
    // The condition tests whether there is a result, not its value, so a bad key at position 0 is
    // reported too.
    if (const auto key = FirstUnstorableKey(input.keyCodes))
        return ValidationFailure{ApplyField::kKey, *key, {IDS_UNSTORABLE_KEY, {}}};
    return std::nullopt;
}

dialog::UiMessage SaveFailedMessage(std::wstring_view path) {
    // The message gets its own copy of the path, so the caller's view may end first.
    return {IDS_SAVE_FAILED, {std::wstring(path)}};
}

}  // namespace vistrel

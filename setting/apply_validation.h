// The checks that Apply and OK run before anything is written: the save folder, the two name templates and
// the key fields. The first failure stops the save; its message is shown and its field gets the focus.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "dialog/ui_message.h"

namespace vistrel {

struct ApplyInput {
    std::wstring_view saveFolder;
    std::wstring_view dirFormat;             // folder name template
    std::wstring_view fileFormat;            // file name template
    std::span<const std::uint8_t> keyCodes;  // the key fields' key codes, in the order of their fields
};

enum class ApplyField { kSaveFolder, kDirFormat, kFileFormat, kKey };

struct ValidationFailure {
    ApplyField field = ApplyField::kSaveFolder;
    std::size_t keyIndex = 0;  // position in ApplyInput::keyCodes when field is kKey
    dialog::UiMessage message;
};

// In this order: save folder empty, folder template empty, file template empty; then for each forbidden
// character in turn the folder template, then the file template (so a backslash in the file template is
// reported before a colon in the folder template); last the keys that cannot be stored.
[[nodiscard]] std::optional<ValidationFailure> ValidateApply(const ApplyInput& input);

// What Apply shows when the settings file at `path` refused a value: nothing counts as saved then.
[[nodiscard]] dialog::UiMessage SaveFailedMessage(std::wstring_view path);

}  // namespace vistrel

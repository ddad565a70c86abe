// Every setting that the dialog edits through its exchanged values, described once: its key in the settings file,
// how a stored value shows in its control and goes back, its control, the span of a number and what restore
// defaults does with it. Defaults are the schema's; nothing here repeats them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "dialog/exchange_table.h"
#include "setting/setting_values.h"
#include "settings/stored_settings.h"

namespace vistrel {

enum class Shown {
    kText,        // the text as it is
    kNumber,      // a number field; a stored number outside `span` shows brought into it
    kSlider,      // a slider (controls[0]) and the number beside it (controls[1], `mirror`), as kNumber
    kSwitch,      // a check box, checked when the value is exactly 1; stored back as 1 or 0
    kCheckState,  // a check box whose state is the value as it is (0 to 2); stored back as a switch
    kBit,         // a check box, checked while `bit` is set; stored back as that bit
    kSizeRadio,   // the size radio group (controls[0..2]): as captured, given size, given scale
    kColorDepth,  // a colour list's item: 32, 24, 16, 8 bits
    kColor,       // a colour's number in a read-only edit (controls[0]) beside the swatch that paints it (controls[1])
    kHotKey,      // a key field: the key character `key` with RegisterHotKey modifiers `modifierKey` (the mode hotkey)
    kAccelKey,    // a key field: the key character `key` with accelerator flags `modifierKey`
};

enum class OnRestore {
    kDefault,    // the schema's default
    kLastSaved,  // as last loaded or applied
    kAsShown,    // left as the control holds it
};

struct EditedSetting {
    const wchar_t* section;
    const wchar_t* key;
    Shown shown;
    std::array<int, 3> controls;
    int SettingValues::*value = nullptr;  // every kind but kText
    std::wstring SettingValues::*text = nullptr;
    int SettingValues::*mirror = nullptr;  // kSlider: the number beside it
    int bit = 0;                           // kBit
    std::optional<NumberSpan> span = std::nullopt;
    OnRestore restore = OnRestore::kDefault;
    int maxChars = 0;   // kText: a take refuses longer typed text; 0 for no limit
    bool held = false;  // kNumber: a typed number outside `span` brings back the one last loaded or applied
    const wchar_t* modifierKey = nullptr;  // kHotKey, kAccelKey: the key of the modifiers, in `section`
    int SettingValues::*hidden = nullptr;  // kHotKey: the stored Windows key, which the field cannot show
    unsigned nameId = 0;                   // kHotKey, kAccelKey: the field's name in the key checks' messages
};

// Whether the row is a key field: its value is a hot-key control's value, from two keys of the file.
[[nodiscard]] constexpr bool IsKeyField(const EditedSetting& row) {
    return row.shown == Shown::kHotKey || row.shown == Shown::kAccelKey;
}

// In the order of the settings file.
[[nodiscard]] std::span<const EditedSetting> EditedSettings();

// The row whose controls hold `control`; the program's own table always has one.
[[nodiscard]] const EditedSetting& EditedSettingOf(int control);

// The key fields' values in field order: the mode hotkey first, then the accelerators in the file's order.
[[nodiscard]] std::vector<std::uint16_t> KeyFieldValues(const SettingValues& v);
// The row of the key field at `field` in that order.
[[nodiscard]] const EditedSetting& KeyFieldAt(std::size_t field);

// The exchange binding of `control` (a row's first control, or a slider's number) for the values `v`.
[[nodiscard]] dialog::Binding SettingBinding(SettingValues& v, int control);

}  // namespace vistrel

#include "setting/settings_from_values.h"

#include "setting/edited_settings.h"
#include "settings/key_codes.h"
#include "settings/settings_schema.h"

namespace vistrel {

int ColorDepthOfItem(int item) {
    switch (item) {
        case 0: return 32;
        case 1: return 24;
        case 2: return 16;
        case 3: return 8;
        default: return 0;
    }
}

namespace {

// What one row gives its key; bit rows and the size radio group give their bits, which the caller adds up.
int StoredValue(const EditedSetting& row, const SettingValues& v) {
    const int value = v.*row.value;
    const bool checked = value == 1;
    switch (row.shown) {
        case Shown::kNumber:
        case Shown::kColor:
        case Shown::kSlider: return value;  // the slider's position: the number beside it only mirrors it
        case Shown::kSwitch:
        case Shown::kCheckState: return checked ? 1 : 0;
        case Shown::kBit: return checked ? row.bit : 0;
        case Shown::kSizeRadio: return value == 1 ? size_mode_bit::kFixedSize : value == 2 ? size_mode_bit::kScale : 0;
        case Shown::kColorDepth: return ColorDepthOfItem(value);
        case Shown::kText:
        case Shown::kHotKey:
        case Shown::kAccelKey: break;
    }
    return 0;
}

// A key field gives its two keys.
void StoreKey(const EditedSetting& row, const SettingValues& v, StoredSettings& s) {
    const auto value = static_cast<std::uint16_t>(v.*row.value);
    ByteOf(SchemaKey(row.section, row.key), s) = HotKeyValueKey(value);
    // Only Shift, Ctrl and Alt are stored: the extended-key flag, which tells two keys of one code apart, has no
    // place in the file. The mode hotkey keeps a stored Windows key.
    const std::uint8_t flags = HotKeyValueFlags(value);
    ByteOf(SchemaKey(row.section, row.modifierKey), s) =
        row.shown == Shown::kHotKey
            ? static_cast<std::uint8_t>(ModifiersFromHotKeyFlags(flags) | (v.*row.hidden & modifier::kWin))
            : VirtFromHotKeyFlags(flags);
}

bool MadeOfBits(const EditedSetting& row) {
    return row.shown == Shown::kBit || row.shown == Shown::kSizeRadio;
}

}  // namespace

void CopyValuesIntoSettings(const SettingValues& v, StoredSettings& s) {
    for (const EditedSetting& row : EditedSettings()) {
        if (MadeOfBits(row)) NumberOf(SchemaKey(row.section, row.key), s) = 0;
    }
    for (const EditedSetting& row : EditedSettings()) {
        if (IsKeyField(row)) {
            StoreKey(row, v, s);
            continue;
        }
        const SettingKey& key = SchemaKey(row.section, row.key);
        if (row.shown == Shown::kText) {
            TextOf(key, s) = v.*row.text;
        } else if (MadeOfBits(row)) {
            NumberOf(key, s) |= StoredValue(row, v);
        } else {
            NumberOf(key, s) = StoredValue(row, v);
        }
    }
}

}  // namespace vistrel

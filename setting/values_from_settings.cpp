/*
 * Turns stored settings into what the dialog's controls show, one row of EditedSettings at a time:
 * ShowSetting fills the member that the row names and hands key fields to ShowKey.
 * CopyValuesIntoSettings goes the other way, but a round trip can change a value: a stored colour
 * depth of 0 shows as item 0, which is stored as 32.
 */
#include "setting/values_from_settings.h"

#include "setting/edited_settings.h"
#include "settings/key_codes.h"
#include "settings/settings_schema.h"

namespace vistrel {

int ColorDepthItem(int colorCount) {
    switch (colorCount) {
        case 24: return 1;
        case 16: return 2;
        case 8: return 3;
        default: return 0;
    }
}

namespace {

void ShowKey(const EditedSetting& row, const StoredSettings& s, SettingValues& v) {
    const std::uint8_t code = ByteOf(SchemaKey(row.section, row.key), s);
    const std::uint8_t modifiers = ByteOf(SchemaKey(row.section, row.modifierKey), s);
    // The two kinds of key field store their modifiers in different codings, so each needs its own
    // conversion.
    if (row.shown == Shown::kHotKey) {
        v.*row.value = HotKeyValue(code, HotKeyFlagsFromModifiers(modifiers));
        // Kept aside because the control has no flag for it; StoreKey adds it back, or an Apply
        // would lose it.
        v.*row.hidden = modifiers & modifier::kWin;
    } else {
        v.*row.value = HotKeyValue(code, HotKeyFlagsFromVirt(modifiers));
    }
}

void ShowSetting(const EditedSetting& row, const StoredSettings& s, SettingValues& v) {
    const SettingKey& key = SchemaKey(row.section, row.key);
    if (row.shown == Shown::kText) {
        v.*row.text = TextOf(key, s);
        return;
    }
    if (IsKeyField(row)) {
        ShowKey(row, s, v);
        return;
    }
    // Texts and key fields have returned by now, so the key read here is a number.
    const int stored = NumberOf(key, s);
    int& value = v.*row.value;
    switch (row.shown) {
        case Shown::kNumber:
        case Shown::kSlider:
            // A stored number outside its field's span (a hand edit, another version's file) shows brought into it.
            value = row.span ? row.span->Clamp(stored) : stored;
            // The number beside a slider gets the clamped value too: with a span of 1 to 100, a
            // stored 250 shows as 100 in both.
            if (row.mirror) v.*row.mirror = value;
            break;
        case Shown::kSwitch: value = SwitchOn(stored) ? 1 : 0; break;
        case Shown::kColor:
        case Shown::kCheckState: value = stored; break;  // a put shows anything outside 0 to 2 as unchecked
        // Several boxes can share one stored number: a stored 5 checks the box of bit 4 but not
        // that of bit 2.
        case Shown::kBit: value = (stored & row.bit) != 0 ? 1 : 0; break;
        case Shown::kSizeRadio:
            // A given size wins over a given scale when both bits are set.
            value = (stored & size_mode_bit::kFixedSize) != 0 ? 1 : (stored & size_mode_bit::kScale) != 0 ? 2 : 0;
            break;
        case Shown::kColorDepth: value = ColorDepthItem(stored); break;
        case Shown::kText:
        case Shown::kHotKey:
        case Shown::kAccelKey: break;
    }
}

}  // namespace

SettingValues ValuesFromSettings(const StoredSettings& s) {
    SettingValues v;
    // Members that no row names keep their initial 0 or empty text.
    for (const EditedSetting& row : EditedSettings()) ShowSetting(row, s, v);
    return v;
}

}  // namespace vistrel

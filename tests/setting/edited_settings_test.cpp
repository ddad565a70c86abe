// Properties over every row of the edited settings: a value shown goes back to the file unchanged, and restore
// defaults gives each row the schema's default unless the row keeps its value.
#include "setting/edited_settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "setting/resources/resource_ids.h"
#include "setting/restored_values.h"
#include "setting/settings_from_values.h"
#include "setting/values_from_settings.h"
#include "settings/settings_schema.h"

namespace vistrel {
namespace {

const std::wstring kFolder = L"C:\\docs\\VistrelImage\\";

// Stored values that a row's control can show exactly, the default among them.
std::vector<int> ShowableNumbers(const EditedSetting& row) {
    switch (row.shown) {
        case Shown::kNumber:
        case Shown::kSlider:
            if (row.span) return {row.span->min, (row.span->min + row.span->max) / 2, row.span->max};
            return {1, 5, 10};
        case Shown::kSwitch:
        case Shown::kCheckState: return {0, 1};
        case Shown::kBit: return {0, row.bit};
        case Shown::kSizeRadio: return {0, size_mode_bit::kFixedSize, size_mode_bit::kScale};
        case Shown::kColorDepth: return {32, 24, 16, 8};
        case Shown::kColor: return {0, 0x808080, 0xFFFFFF};
        case Shown::kText:
        case Shown::kHotKey:
        case Shown::kAccelKey: break;
    }
    return {};
}

struct StoredKey {
    std::uint8_t code;
    std::uint8_t modifiers;
};

// Keys that a key field can show exactly: no key, a letter, a key character above 0x7F, a blank; the mode hotkey
// with the Windows key too, the accelerators with their virtual-key flag, as written.
std::vector<StoredKey> ShowableKeys(const EditedSetting& row) {
    if (row.shown == Shown::kHotKey) return {{0, 0}, {'E', 6}, {0xBA, 14}, {' ', 1}};
    return {{0, 1}, {'S', 9}, {0xBA, 13}, {' ', 17}};
}

// What the row's keys hold: its number, or a key field's key and modifiers.
std::vector<int> StoredNumbers(const EditedSetting& row, const StoredSettings& s) {
    const SettingKey& key = SchemaKey(row.section, row.key);
    if (IsKeyField(row)) return {ByteOf(key, s), ByteOf(SchemaKey(row.section, row.modifierKey), s)};
    return {NumberOf(key, s)};
}

void StoreKey(const EditedSetting& row, StoredKey stored, StoredSettings& s) {
    ByteOf(SchemaKey(row.section, row.key), s) = stored.code;
    ByteOf(SchemaKey(row.section, row.modifierKey), s) = stored.modifiers;
}

std::wstring Name(const EditedSetting& row) {
    return std::wstring(row.section) + L"/" + row.key;
}

TEST(EditedSettings, EveryValueShownGoesBackUnchanged) {
    for (const EditedSetting& row : EditedSettings()) {
        SCOPED_TRACE(testing::PrintToString(Name(row)));
        const SettingKey& key = SchemaKey(row.section, row.key);
        std::vector<StoredSettings> cases;
        if (row.shown == Shown::kText) {
            for (const std::wstring text : {L"", L" D:\\shots ", L"%n3"}) {
                cases.push_back(DefaultSettings(kFolder));
                TextOf(key, cases.back()) = text;
            }
        } else if (IsKeyField(row)) {
            for (const StoredKey stored : ShowableKeys(row)) {
                cases.push_back(DefaultSettings(kFolder));
                StoreKey(row, stored, cases.back());
            }
        } else {
            for (const int number : ShowableNumbers(row)) {
                cases.push_back(DefaultSettings(kFolder));
                // A bit row changes its own bit only.
                int& stored = NumberOf(key, cases.back());
                stored = row.shown == Shown::kBit ? (stored & ~row.bit) | number : number;
            }
        }
        for (const StoredSettings& original : cases) {
            StoredSettings copy = DefaultSettings(L"");
            CopyValuesIntoSettings(ValuesFromSettings(original), copy);
            if (row.shown == Shown::kText) {
                EXPECT_EQ(TextOf(key, copy), TextOf(key, original));
            } else {
                EXPECT_EQ(StoredNumbers(row, copy), StoredNumbers(row, original));
            }
        }
    }
}

TEST(EditedSettings, RestoreGivesTheDefaultsButTheKeptValues) {
    // Every row off its default, as last saved; the controls then changed once more.
    StoredSettings saved = DefaultSettings(kFolder);
    for (const EditedSetting& row : EditedSettings()) {
        const SettingKey& key = SchemaKey(row.section, row.key);
        if (row.shown == Shown::kText) {
            TextOf(key, saved) += L"x";
        } else if (IsKeyField(row)) {
            StoreKey(row, ShowableKeys(row)[2], saved);  // the mode hotkey: with the Windows key
        } else {
            const std::vector<int> numbers = ShowableNumbers(row);
            int& stored = NumberOf(key, saved);
            stored = row.shown == Shown::kBit   ? stored ^ row.bit
                     : numbers.back() == stored ? numbers.front()
                                                : numbers.back();
        }
    }
    SettingValues current = ValuesFromSettings(saved);
    for (const EditedSetting& row : EditedSettings()) {
        if (row.value) (current.*row.value) += 7;
        if (row.hidden) (current.*row.hidden) += 7;
    }

    const SettingValues restored = RestoredValues(current, saved, L"C:\\docs");
    const SettingValues defaults = ValuesFromSettings(DefaultSettings(L"C:\\docs\\VistrelImage"));
    const SettingValues lastSaved = ValuesFromSettings(saved);
    std::set<std::wstring> kept;
    for (const EditedSetting& row : EditedSettings()) {
        SCOPED_TRACE(testing::PrintToString(Name(row)));
        const SettingValues& expected = row.restore == OnRestore::kDefault     ? defaults
                                        : row.restore == OnRestore::kLastSaved ? lastSaved
                                                                               : current;
        if (row.text) {
            EXPECT_EQ(restored.*row.text, expected.*row.text);
        }
        if (row.value) {
            EXPECT_EQ(restored.*row.value, expected.*row.value);
        }
        if (row.mirror) {
            EXPECT_EQ(restored.*row.mirror, expected.*row.mirror);
        }
        if (row.hidden) {
            EXPECT_EQ(restored.*row.hidden, expected.*row.hidden);
        }
        if (row.restore != OnRestore::kDefault)
            kept.insert(Name(row) + (row.bit ? L"&" + std::to_wstring(row.bit) : L""));
    }
    // The clipboard box and the size group keep their values; every other setting returns to its default.
    EXPECT_EQ(kept, (std::set<std::wstring>{L"File/Kind&65536", L"ImgSetting/ImgSaveSizeMode",
                                            L"ImgSetting/ImgSaveSizeMode&16", L"ImgSetting/ImgScale",
                                            L"ImgSetting/ImgWidth", L"ImgSetting/ImgHeight"}));
    EXPECT_EQ(restored.saveFolder, L"C:\\docs\\VistrelImage") << "no separator at its end";

    StoredSettings written = saved;
    CopyValuesIntoSettings(restored, written);
    EXPECT_EQ(written.hotKeyModifiers, 6) << "the stored Windows key goes with the rest of the mode hotkey";
}

// Every control of a row binds to that row's value.
TEST(EditedSettings, EachControlBindsItsOwnValue) {
    SettingValues v = ValuesFromSettings(DefaultSettings(kFolder));
    for (const EditedSetting& row : EditedSettings()) {
        const dialog::Binding b = SettingBinding(v, row.controls[0]);
        if (row.text) {
            EXPECT_EQ(b.textValue(), &(v.*row.text));
        } else {
            EXPECT_EQ(b.intValue(), &(v.*row.value));
        }
        if (row.span) {
            ASSERT_TRUE(b.range().has_value());
            EXPECT_EQ(b.range()->min, row.span->min);
            EXPECT_EQ(b.range()->max, row.span->max);
        }
        if (row.mirror) {
            EXPECT_EQ(SettingBinding(v, row.controls[1]).intValue(), &(v.*row.mirror));
        }
    }
}

// The key checks name a field by its place: the mode hotkey first, the fourteen fields with their names.
TEST(EditedSettings, KeyFieldsInFieldOrderWithTheirNames) {
    ASSERT_EQ(KeyFieldValues(SettingValues{}).size(), 14u);
    EXPECT_EQ(KeyFieldAt(0).controls[0], IDC_KEY_MODE);
    EXPECT_EQ(KeyFieldAt(0).nameId, IDS_KEY_FIELD_MODE);
    EXPECT_EQ(KeyFieldAt(13).controls[0], IDC_KEY_COPY_ALL);
    EXPECT_EQ(KeyFieldAt(13).nameId, IDS_KEY_FIELD_COPY_ALL);
}

}  // namespace
}  // namespace vistrel

/*
 * Checks how two key fields with the same combination are found and how the clash is worded.
 * FindKeyClash takes the packed values in field order and returns the positions of an earlier and
 * a later field, and the message functions put ready-made texts into a message. Positions count
 * from 0, with the mode hotkey at 0, so the order of the list carries meaning.
 */
#include "setting/key_clash.h"

#include <gtest/gtest.h>

#include <vector>

#include "setting/resources/resource_ids.h"
#include "settings/key_codes.h"

namespace vistrel {
namespace {

using namespace hotkey_flag;

// The fourteen fields with the default keys, mode hotkey first.
std::vector<std::uint16_t> DefaultFields() {
    const std::uint8_t ctrlShift = kControl | kShift;
    return {HotKeyValue('E', ctrlShift), HotKeyValue('D', kControl),  HotKeyValue('S', kControl),
            HotKeyValue('S', ctrlShift), HotKeyValue('B', kControl),  HotKeyValue('B', ctrlShift),
            HotKeyValue('J', kControl),  HotKeyValue('J', ctrlShift), HotKeyValue('G', kControl),
            HotKeyValue('G', ctrlShift), HotKeyValue('P', kControl),  HotKeyValue('P', ctrlShift),
            HotKeyValue('C', kControl),  HotKeyValue('C', ctrlShift)};
}

TEST(KeyClash, FindsTheFirstFieldThatRepeatsAnEarlierCombination) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::size_t, std::uint16_t>> changes;  // field, new value
        std::optional<std::pair<std::size_t, std::size_t>> clash;
    };
    // Each case changes a few of the default fields and names the expected pair. Under "other
    // modifiers" fields 2 to 5 all use S, but with Ctrl, Ctrl + Shift, Alt and nothing, so they
    // differ. A key code of 0 means an empty field even with a modifier set. Under "several" the
    // pairs are 1 with 9 and 2 with 6, and 6 comes before 9.
    const Case cases[] = {
        {"defaults", {}, std::nullopt},
        {"two accelerators", {{4, HotKeyValue('S', kControl)}}, std::pair<std::size_t, std::size_t>{2, 4}},
        {"hotkey and accelerator",
         {{13, HotKeyValue('E', kControl | kShift)}},
         std::pair<std::size_t, std::size_t>{0, 13}},
        // The extended-key flag is not stored, so it does not tell two combinations apart.
        {"extended flag",
         {{1, HotKeyValue(0x27, kControl)}, {2, HotKeyValue(0x27, kControl | kExt)}},
         std::pair<std::size_t, std::size_t>{1, 2}},
        {"other modifiers", {{4, HotKeyValue('S', kAlt)}, {5, HotKeyValue('S', 0)}}, std::nullopt},
        {"empty fields", {{0, 0}, {1, 0}, {2, HotKeyValue(0, kControl)}}, std::nullopt},
        // Of several clashes the one whose later field comes first: the field to change.
        {"several",
         {{9, HotKeyValue('D', kControl)}, {6, HotKeyValue('S', kControl)}},
         std::pair<std::size_t, std::size_t>{2, 6}},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so changes do not carry over to the next one.
        std::vector<std::uint16_t> fields = DefaultFields();
        for (const auto& [field, value] : c.changes) fields[field] = value;
        const auto clash = FindKeyClash(fields);
        // Stops the test on a mismatch, since reading the expected pair below needs both optionals
        // to be filled.
        ASSERT_EQ(clash.has_value(), c.clash.has_value()) << c.name;
        if (clash) {
            EXPECT_EQ(clash->first, c.clash->first) << c.name;
            EXPECT_EQ(clash->second, c.clash->second) << c.name;
        }
    }
}

TEST(KeyClash, MessagesNameTheFieldsAndTheCombination) {
    // The earlier field comes first, then the later one, then the combination; the message text
    // depends on this order of arguments.
    EXPECT_EQ(KeyClashMessage(L"first", L"second", L"Ctrl + S"),
              (dialog::UiMessage{IDS_KEY_CLASH, {L"first", L"second", L"Ctrl + S"}}));
    EXPECT_EQ(HotKeyTakenMessage(L"Ctrl + Shift + E"), (dialog::UiMessage{IDS_HOTKEY_TAKEN, {L"Ctrl + Shift + E"}}));
}

}  // namespace
}  // namespace vistrel

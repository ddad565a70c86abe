/*
 * Checks that BuildAccelEntries numbers its commands from 2000 to 2014 in order and takes key and
 * flags for each from the right settings slot. The expected table spells out the pairing by slot
 * name, so a change to the order of the slots or of the commands shows up here.
 */
#include "capture/shell/accel_entries.h"

#include <gtest/gtest.h>

#include "capture/settings/my_setting.h"

namespace vistrel {
namespace {

TEST(AccelEntries, CommandsFollowTheirSettingsSlots) {
    std::array<AccelKey, kAccelCount> keys{};
    // Slot n holds the letter 'A' + n and the virt value n, so no two slots are alike and swapped
    // ones cannot pass.
    for (int slot = 0; slot < kAccelCount; ++slot)
        keys[slot] = {static_cast<std::uint8_t>('A' + slot), static_cast<std::uint8_t>(slot)};

    const auto entries = BuildAccelEntries(keys.data());
    // command -> the settings slot it reads
    const std::pair<int, AccelSlot> expected[] = {
        {2000, kAccelSave},    {2001, kAccelSaveAll},    {2002, kAccelBmp},        {2003, kAccelBmpAll},
        {2004, kAccelJpg},     {2005, kAccelJpgAll},     {2006, kAccelGif},        {2007, kAccelGifAll},
        {2008, kAccelPng},     {2009, kAccelPngAll},     {2010, kAccelCopy},       {2011, kAccelCopyAll},
        {2012, kAccelOpenDir}, {2013, kAccelWinSelPrev}, {2014, kAccelWinSelNext},
    };
    ASSERT_EQ(entries.size(), std::size(expected));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].command, expected[i].first);
        EXPECT_EQ(entries[i].key, keys[expected[i].second].key) << entries[i].command;
        EXPECT_EQ(entries[i].virt, keys[expected[i].second].virt) << entries[i].command;
    }
}

}  // namespace
}  // namespace vistrel

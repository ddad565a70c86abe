#include "capture/settings/list_entry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "memory_store.h"
#include "settings/settings_schema.h"

namespace vistrel {
namespace {

using testing_support::MemoryStore;

std::wstring Repeated(const std::wstring& entry, int count) {
    std::wstring list;
    for (int i = 0; i < count; ++i) list += (i ? L"," : L"") + entry;
    return list;
}

// The capture program read the file when it started; the file may have changed since (the settings program saved
// the group, or a hand edit). A new entry goes after the group as the file holds it when the entry is added.
TEST(ListEntry, AddedAfterTheGroupAsTheFileHoldsItAndWrittenAlone) {
    struct Case {
        const char* name;
        std::vector<std::pair<const wchar_t*, std::wstring>> fileSinceRead;  // "ImgSetting" keys
        EntryAdded result;
        TextList widths, captions;  // the group's widths and captions afterwards, in memory and in the file
    };
    const std::wstring full = Repeated(L"9", 512);  // 1023 characters: the longest list the file gives back
    const Case cases[] = {
        {"file unchanged", {}, EntryAdded::kAdded, {L"640", L"480", L"320", L"7"}, {L"", L"", L"", L"new"}},
        {"group saved since",
         {{L"SaveFixSizeDatasH", L"800,1024"}, {L"SaveFixSizeDatasV", L"600,768"}, {L"SaveFixSizeDatasC", L"a,b"}},
         EntryAdded::kAdded,
         {L"800", L"1024", L"7"},
         {L"a", L"b", L"new"}},
        {"uneven lists: the entry pairs with the positions all three have",
         {{L"SaveFixSizeDatasH", L"1,2,3"}, {L"SaveFixSizeDatasV", L"1,2"}, {L"SaveFixSizeDatasC", L"x"}},
         EntryAdded::kAdded,
         {L"1", L"2", L"7"},
         {L"x", L"", L"new"}},
        {"a list cut on reading", {{L"SaveFixSizeDatasC", Repeated(L"c", 600)}}, EntryAdded::kNoRoom, {}, {}},
        {"a list that would pass what the file gives back",
         {{L"SaveFixSizeDatasH", full}, {L"SaveFixSizeDatasV", full}},
         EntryAdded::kNoRoom,
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStore store;
        StoredSettings values = ReadSettings(store, {L"C:\\images\\"});
        values.nowFileNo = 5;  // in memory only: stays so
        for (const auto& [key, value] : c.fileSinceRead) store.WriteText(L"ImgSetting", key, value);
        const std::wstring before = store.Text();
        store.writes.clear();

        const ListEntry entry{L"7", L"8", L"new"};
        const bool room = SettingsView(ReadSettings(store, {L"C:\\images\\"})).RoomForEntry(ListGroup::kFixSize, entry);
        EXPECT_EQ(room, c.result == EntryAdded::kAdded) << "the check before asking agrees";
        EXPECT_EQ(AddEntry(store, values, ListGroup::kFixSize, entry), c.result);
        EXPECT_EQ(values.nowFileNo, 5);
        if (c.result != EntryAdded::kAdded) {
            EXPECT_EQ(store.Text(), before) << "nothing written";
            continue;
        }
        EXPECT_EQ(values.fixSizeH, c.widths);
        EXPECT_EQ(values.fixSizeV.back(), L"8");
        EXPECT_EQ(values.fixSizeC, c.captions);
        const StoredSettings reread = ReadSettings(store, {L"C:\\images\\"});
        EXPECT_EQ(reread.fixSizeH, c.widths);
        EXPECT_EQ(reread.fixSizeC, c.captions);
        EXPECT_EQ(store.writes,
                  (std::vector<std::pair<std::wstring, std::wstring>>{{L"ImgSetting", L"SaveFixSizeDatasH"},
                                                                      {L"ImgSetting", L"SaveFixSizeDatasV"},
                                                                      {L"ImgSetting", L"SaveFixSizeDatasC"}}))
            << "the group alone";
    }
}

// The two groups are kept apart: an entry of the ratio group leaves the fixed sizes as they are in memory.
TEST(ListEntry, RatioEntryLeavesTheOtherGroup) {
    MemoryStore store;
    StoredSettings values = ReadSettings(store, {L"C:\\images\\"});
    store.WriteText(L"ImgSetting", L"SaveFixSizeDatasH", L"1");
    ASSERT_EQ(AddEntry(store, values, ListGroup::kRatio, {L"16", L"9", L"wide"}), EntryAdded::kAdded);
    EXPECT_EQ(values.ratioH.back(), L"16");
    EXPECT_EQ(values.ratioC.back(), L"wide");
    EXPECT_EQ(values.fixSizeH, (TextList{L"640", L"480", L"320"}));
}

}  // namespace
}  // namespace vistrel

// The settings file's text read, written over itself and read again: the second reading equals the first, a
// second writing changes nothing, a list that was cut is never written, the written text read anew reads the same,
// and a group written alone reads back as it was.
#include "settings/profile_document.h"
#include "settings/settings_schema.h"
#include "tests/fuzz/fuzz_input.h"

namespace vistrel::fuzzing {
namespace {

constexpr Writer kEveryWriter = Writer(kSettingsProgram | kCaptureProgram);

// Every written value, as the file would show it.
std::wstring Written(const StoredSettings& s) {
    ProfileDocument file;
    WriteSettings(file, s, kEveryWriter);
    return file.Text();
}

const TextList& List(const StoredSettings& s, const SettingKey& k) {
    return std::get<ListField>(k.field)(const_cast<StoredSettings&>(s));
}

}  // namespace
}  // namespace vistrel::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vistrel;
    using namespace vistrel::fuzzing;
    const ProfileDocument file(WideText(data, size));
    const ReadOptions options{L"C:\\users\\me\\Documents\\VistrelImage\\", kListLimit};
    const StoredSettings first = ReadSettings(file, options);

    ProfileDocument written = file;
    WriteSettings(written, first, kEveryWriter);
    for (const SettingKey& k : SettingsSchema()) {
        if (first.cutLists.count(k.key))
            FUZZ_CHECK(written.ReadText(k.section, k.key, L"", SettingsStore::kWhole) ==
                       file.ReadText(k.section, k.key, L"", SettingsStore::kWhole));
    }
    const StoredSettings second = ReadSettings(written, options);
    FUZZ_CHECK(Written(ReadSettings(ProfileDocument(written.Text()), options)) == Written(second));
    FUZZ_CHECK(Written(second) == Written(first));
    FUZZ_CHECK(second.cutLists == first.cutLists);
    for (const SettingKey& k : SettingsSchema())
        if (k.kind == KeyKind::kList) FUZZ_CHECK(List(second, k) == List(first, k));

    ProfileDocument again = written;
    WriteSettings(again, second, kEveryWriter);
    FUZZ_CHECK(again.Text() == written.Text());

    // The capture program stores one group at a time.
    for (const ListGroup group : {ListGroup::kRatio, ListGroup::kFixSize, ListGroup::kScale}) {
        ProfileDocument one = file;
        const bool stored = WriteGroup(one, first, group);
        FUZZ_CHECK(stored == first.GroupWhole(group));
        if (!stored) {
            FUZZ_CHECK(!one.changed());
            continue;
        }
        StoredSettings back = first;
        ReadGroup(one, back, group, kListLimit);
        for (const SettingKey& k : SettingsSchema())
            if (k.kind == KeyKind::kList && k.group == group) FUZZ_CHECK(List(back, k) == List(first, k));
    }
    return 0;
}

// The settings program's load and save over a settings file's text: after one save, loading and saving again
// changes nothing, neither the file nor what the dialog shows, and the capture program's own keys are never written.
#include <memory>

#include "setting/setting_ini.h"
#include "setting/values_from_settings.h"
#include "settings/settings_schema.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vistrel;
    using namespace vistrel::fuzzing;
    using testing_support::MemoryStore;
    const std::wstring exeFolder = L"C:\\Program Files\\Vistrel\\";
    const std::wstring images = L"C:\\users\\me\\Documents\\VistrelImage\\";

    auto owned = std::make_unique<MemoryStore>();
    MemoryStore& file = *owned;
    LoadIni(file, WideText(data, size));
    CSettingIni first(std::move(owned), exeFolder, images);
    FUZZ_CHECK(first.Load());
    FUZZ_CHECK(first.Save());
    for (const auto& [section, key] : file.writes) {
        FUZZ_CHECK(key != L"NowFileNo");
        FUZZ_CHECK(section != L"Before" && section != L"AccelKey_WinSel");
    }

    auto copy = std::make_unique<MemoryStore>(file);
    MemoryStore& saved = *copy;
    CSettingIni second(std::move(copy), exeFolder, images);
    FUZZ_CHECK(second.Load());
    FUZZ_CHECK(ValuesFromSettings(second) == ValuesFromSettings(first));  // the dialog shows what it showed
    FUZZ_CHECK(second.Save());
    FUZZ_CHECK(saved.Text() == file.Text());
    return 0;
}

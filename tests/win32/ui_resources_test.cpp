// Every string table, dialog and menu of a program exists in Japanese and in English, and every text of a string
// table is in both languages or in neither. Run with the path of the executable to check.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vistrel::win32 {
namespace {

// Set by main before the tests run; each test opens the program from this path itself.
std::wstring g_program;

constexpr LANGID kJapanese = MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN);
constexpr LANGID kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

// Owns the program opened as data only: none of its code runs, but its resources can be enumerated
// and loaded. Not copyable, since two owners would free the module twice.
class Module {
public:
    // A path that cannot be loaded leaves a null module, which the tests check through get()
    // before they go on.
    explicit Module(const std::wstring& path)
        : module_(LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
    ~Module() {
        if (module_) FreeLibrary(module_);
    }
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;
    [[nodiscard]] HMODULE get() const { return module_; }

private:
    HMODULE module_;
};

using ResourceName = std::wstring;  // "#12" for a number, as the resource compiler writes one

// For a numbered resource the pointer value is itself the number and must not be dereferenced, so
// 12 becomes "#12". A real name is copied, because its buffer belongs to the enumeration.
ResourceName NameOf(LPCWSTR name) {
    return IS_INTRESOURCE(name) ? L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name)) : std::wstring(name);
}

// Works in two passes: collect the names of the type, then ask for the languages of each name. A
// type the module does not contain gives an empty map.
std::map<ResourceName, std::set<LANGID>> LanguagesOf(HMODULE module, LPCWSTR type) {
    std::map<ResourceName, std::set<LANGID>> found;
    std::vector<ResourceName> names;
    EnumResourceNamesW(
        module, type,
        [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR names) -> BOOL {
            // The callback is a plain function pointer and cannot capture, so the vector's address
            // travels in the LONG_PTR argument.
            reinterpret_cast<std::vector<ResourceName>*>(names)->push_back(NameOf(name));
            return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&names));
    for (const ResourceName& name : names) {
        // Turns the stored form back into what the system expects: "#12" becomes the integer
        // resource 12.
        const LPCWSTR id = name[0] == L'#' ? MAKEINTRESOURCEW(std::stoi(name.substr(1))) : name.c_str();
        // Creates the entry even if no language is found, so such a name shows up with an empty
        // set instead of vanishing.
        std::set<LANGID>& languages = found[name];
        EnumResourceLanguagesW(
            module, type, id,
            [](HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR languages) -> BOOL {
                reinterpret_cast<std::set<LANGID>*>(languages)->insert(language);
                return TRUE;
            },
            reinterpret_cast<LONG_PTR>(&languages));
    }
    return found;
}

// Which of a string block's 16 texts are non-empty.
std::vector<bool> PresentTexts(HMODULE module, UINT block, LANGID language) {
    // A block missing in this language stays all false, so each text the other language has is
    // reported as a difference.
    std::vector<bool> present(16, false);
    const HRSRC resource = FindResourceExW(module, RT_STRING, MAKEINTRESOURCEW(block), language);
    const HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    const auto* entry = static_cast<const WCHAR*>(loaded ? LockResource(loaded) : nullptr);
    if (!entry) return present;
    // SizeofResource counts bytes; the walk below counts 16-bit units.
    const WCHAR* const end = entry + SizeofResource(module, resource) / sizeof(WCHAR);
    for (int i = 0; i < 16 && entry < end; ++i) {
        present[i] = *entry != 0;
        // Each text is a length followed by that many characters, with no terminator. "Save" is
        // stored as 4 and four characters, so the step is 5; an empty text is a single 0.
        entry += 1 + *entry;
    }
    return present;
}

TEST(UiResources, EveryResourceInJapaneseAndEnglish) {
    const Module module(g_program);
    ASSERT_TRUE(module.get()) << "cannot open the program";
    const struct {
        LPCWSTR type;
        const char* name;
    } types[] = {{RT_STRING, "string table"}, {RT_DIALOG, "dialog"}, {RT_MENU, "menu"}};
    for (const auto& type : types) {
        for (const auto& [name, languages] : LanguagesOf(module.get(), type.type)) {
            // The sets must be equal, so a third language fails as well as a missing one.
            EXPECT_EQ(languages, (std::set<LANGID>{kJapanese, kEnglish}))
                << type.name << " " << std::string(name.begin(), name.end());
        }
    }
}

TEST(UiResources, EveryTextInBothLanguagesOrInNeither) {
    const Module module(g_program);
    ASSERT_TRUE(module.get()) << "cannot open the program";
    const auto blocks = LanguagesOf(module.get(), RT_STRING);
    ASSERT_FALSE(blocks.empty()) << "no string table";
    for (const auto& [name, languages] : blocks) {
        const UINT block = static_cast<UINT>(std::stoul(name.substr(1)));
        const std::vector<bool> japanese = PresentTexts(module.get(), block, kJapanese);
        const std::vector<bool> english = PresentTexts(module.get(), block, kEnglish);
        for (UINT i = 0; i < 16; ++i) {
            // Block n holds the texts from (n - 1) * 16 on: index 4 of block 7 is text 100.
            EXPECT_EQ(japanese[i], english[i])
                << "text " << (block - 1) * 16 + i << ": Japanese " << (japanese[i] ? "has it" : "lacks it")
                << ", English " << (english[i] ? "has it" : "lacks it");
        }
    }
}

}  // namespace
}  // namespace vistrel::win32

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // InitGoogleTest has already removed its own options, leaving the test's name and the path.
    if (argc != 2) {
        std::fprintf(stderr, "usage: ui_resources_test PROGRAM.exe\n");
        return 2;
    }
    const std::string path = argv[1];
    vistrel::win32::g_program.assign(path.begin(), path.end());
    return RUN_ALL_TESTS();
}

/*
 * Picks Japanese or English once per process and fetches strings, dialogs and menus in that
 * language, trying the other one when the first lookup finds nothing. Dialogs and menus go through
 * FindUiResource, while UiText walks the string blocks itself because one text can be missing from
 * a block that exists. The numbered markers in a text are filled in afterwards, in a single pass
 * over the pattern.
 */
#include "win32/ui_language.h"

namespace vistrel::win32 {

namespace {

HMODULE ModuleOrProgram(HMODULE module) noexcept {
    // The null handle stands for the file the process was started from, so code in a DLL has to
    // pass its own module to reach its own resources.
    return module ? module : GetModuleHandleW(nullptr);
}

UiLanguage Other(UiLanguage language) noexcept {
    return language == UiLanguage::Japanese ? UiLanguage::English : UiLanguage::Japanese;
}

// A null resource gives null, so a lookup can be passed in unchecked. The bytes belong to the
// module and stay valid only while it is loaded.
const void* ResourceBytes(HMODULE module, HRSRC resource) noexcept {
    if (!resource) return nullptr;
    const HGLOBAL loaded = LoadResource(module, resource);  // not a real global: nothing to free
    return loaded ? LockResource(loaded) : nullptr;
}

}  // namespace

UiLanguage UiLanguageFor(LANGID displayLanguage) noexcept {
    // Only the primary language is compared, so the sublanguage has no influence.
    return PRIMARYLANGID(displayLanguage) == LANG_JAPANESE ? UiLanguage::Japanese : UiLanguage::English;
}

UiLanguage CurrentUiLanguage() noexcept {
    // The static is set on the first call, so a later change of the display language cannot mix
    // two languages in one run.
    static const UiLanguage language = UiLanguageFor(GetUserDefaultUILanguage());
    return language;
}

LANGID ResourceLanguage(UiLanguage language) noexcept {
    return language == UiLanguage::Japanese ? MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN)
                                            : MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
}

HRSRC FindUiResource(LPCWSTR type, UINT id, HMODULE module) noexcept {
    module = ModuleOrProgram(module);
    const UiLanguage language = CurrentUiLanguage();
    for (const UiLanguage candidate : {language, Other(language)}) {
        if (const HRSRC found = FindResourceExW(module, type, MAKEINTRESOURCEW(id), ResourceLanguage(candidate))) {
            return found;
        }
    }
    return nullptr;
}

std::wstring UiText(UINT id, HMODULE module) {
    module = ModuleOrProgram(module);
    // A string table resource is a block of 16 counted strings; text id lies in block id / 16 + 1.
    const UINT block = id / 16 + 1;
    const UiLanguage language = CurrentUiLanguage();
    for (const UiLanguage candidate : {language, Other(language)}) {
        const HRSRC resource = FindResourceExW(module, RT_STRING, MAKEINTRESOURCEW(block), ResourceLanguage(candidate));
        const auto* entry = static_cast<const WCHAR*>(ResourceBytes(module, resource));
        if (!entry) continue;
        const WCHAR* const end = entry + SizeofResource(module, resource) / sizeof(WCHAR);
        // Each entry is a length followed by that many characters without a terminating zero, and
        // an unused id is a lone zero length. Text 37 lies in block 3 behind 37 % 16 = 5 entries
        // to skip.
        for (UINT index = 0; index < id % 16 && entry < end; ++index) entry += 1 + *entry;
        // A zero length counts as missing and leads on to the other language. The length is
        // checked against the end of the block before anything is copied.
        if (entry < end && *entry != 0 && entry + 1 + *entry <= end) return std::wstring(entry + 1, *entry);
    }
    return {};
}

namespace {

// Serves both the span and the initializer list, which has no operator[], hence begin()[n].
// Inserted text is not scanned again, so a percent sign inside an argument stays as it is.
template <class Arguments>
std::wstring Insert(std::wstring_view pattern, const Arguments& arguments) {
    std::wstring text;
    text.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const wchar_t c = pattern[i];
        if (c == L'%' && i + 1 < pattern.size()) {
            const wchar_t next = pattern[i + 1];
            if (next == L'%') {
                text += L'%';
                ++i;
                continue;
            }
            // Markers have one digit: "%12" is argument 1 followed by "2". With two arguments,
            // "%3" gives index 2, which is not below 2, so the percent sign is copied like any
            // other character.
            if (next >= L'1' && next <= L'9' && static_cast<std::size_t>(next - L'1') < arguments.size()) {
                text += arguments.begin()[next - L'1'];
                ++i;
                continue;
            }
        }
        text += c;
    }
    return text;
}

}  // namespace

std::wstring InsertArguments(std::wstring_view pattern, std::span<const std::wstring> arguments) {
    return Insert(pattern, arguments);
}

std::wstring InsertArguments(std::wstring_view pattern, std::initializer_list<std::wstring_view> arguments) {
    return Insert(pattern, arguments);
}

std::wstring UiText(UINT id, std::initializer_list<std::wstring_view> arguments, HMODULE module) {
    return InsertArguments(UiText(id, module), arguments);
}

const DLGTEMPLATE* UiDialogTemplate(UINT id, HMODULE module) noexcept {
    module = ModuleOrProgram(module);
    return static_cast<const DLGTEMPLATE*>(ResourceBytes(module, FindUiResource(RT_DIALOG, id, module)));
}

Menu LoadUiMenu(UINT id, HMODULE module) noexcept {
    module = ModuleOrProgram(module);
    const void* menuTemplate = ResourceBytes(module, FindUiResource(RT_MENU, id, module));
    return Menu(menuTemplate ? LoadMenuIndirectW(menuTemplate) : nullptr);
}

}  // namespace vistrel::win32

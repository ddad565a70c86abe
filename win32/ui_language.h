// The language both programs speak, and the resources of that language.
//
// Each resource script holds every string table, dialog and menu twice, in a Japanese and an English LANGUAGE
// block. The programs speak Japanese when Windows' display language is Japanese and English otherwise, and find
// each resource of that language explicitly: the loader's own choice for a neutral request differs between
// Windows versions and Wine (thread UI language, thread locale, user locale).
#pragma once

#include <windows.h>

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "win32/scoped.h"

namespace vistrel::win32 {

enum class UiLanguage { Japanese, English };

// Japanese when the user's display language (GetUserDefaultUILanguage) is Japanese, English otherwise.
[[nodiscard]] UiLanguage UiLanguageFor(LANGID displayLanguage) noexcept;
// The language of this process, decided once.
[[nodiscard]] UiLanguage CurrentUiLanguage() noexcept;
// The LANGUAGE of the resource blocks that hold a language's texts.
[[nodiscard]] LANGID ResourceLanguage(UiLanguage language) noexcept;

// A resource of the interface language; when that language lacks it, the other language's (a test keeps both
// complete, so this only keeps a user from a blank text); null when neither has it. module null: the program.
[[nodiscard]] HRSRC FindUiResource(LPCWSTR type, UINT id, HMODULE module = nullptr) noexcept;

// A text of the string tables; empty when no language has it.
[[nodiscard]] std::wstring UiText(UINT id, HMODULE module = nullptr);
// The same text with %1, %2, ... replaced by the arguments in order ("%%" is one percent sign); a marker without
// an argument stays as written.
[[nodiscard]] std::wstring UiText(UINT id, std::initializer_list<std::wstring_view> arguments,
                                  HMODULE module = nullptr);
[[nodiscard]] std::wstring InsertArguments(std::wstring_view pattern, std::span<const std::wstring> arguments);
[[nodiscard]] std::wstring InsertArguments(std::wstring_view pattern,
                                           std::initializer_list<std::wstring_view> arguments);

// A dialog template for DialogBoxIndirectParamW / CreateDialogIndirectParamW; null when no language has it.
[[nodiscard]] const DLGTEMPLATE* UiDialogTemplate(UINT id, HMODULE module = nullptr) noexcept;
// A menu made from a menu template; empty when no language has it.
[[nodiscard]] Menu LoadUiMenu(UINT id, HMODULE module = nullptr) noexcept;

}  // namespace vistrel::win32

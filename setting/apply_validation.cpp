#include "setting/apply_validation.h"

#include "setting/forbidden_characters.h"
#include "setting/key_field.h"

namespace vistrel {

std::optional<ValidationFailure> ValidateApply(const ApplyInput& input) {
    if (input.saveFolder.empty())
        return ValidationFailure{ApplyField::kSaveFolder, 0, L"保存先が未設定です。\n\n登録処理を中断します。"};
    if (input.dirFormat.empty())
        return ValidationFailure{ApplyField::kDirFormat, 0,
                                 L"保存先フォルダ名が未設定です。\n\n登録処理を中断します。"};
    if (input.fileFormat.empty())
        return ValidationFailure{ApplyField::kFileFormat, 0, L"保存ファイル名が未設定です。\n\n登録処理を中断します。"};
    for (wchar_t c : kForbiddenNameCharacters) {
        if (input.dirFormat.find(c) != std::wstring_view::npos)
            return ValidationFailure{ApplyField::kDirFormat, 0,
                                     ForbiddenCharacterMessage(L"保存先フォルダ名に以下の文字を含むことはできません。",
                                                               kForbiddenNameCharacters)};
        if (input.fileFormat.find(c) != std::wstring_view::npos)
            return ValidationFailure{ApplyField::kFileFormat, 0,
                                     ForbiddenCharacterMessage(L"保存ファイル名に以下の文字を含むことはできません。",
                                                               kForbiddenNameCharacters)};
    }
    if (const auto key = FirstUnstorableKey(input.keyCodes))
        return ValidationFailure{ApplyField::kKey, *key, std::wstring(kUnstorableKeyMessage)};
    return std::nullopt;
}

std::wstring SaveFailedMessage(std::wstring_view path) {
    return L"設定ファイルに書き込めませんでした。\n\n" + std::wstring(path) + L"\n\n登録処理を中断します。";
}

}  // namespace vistrel

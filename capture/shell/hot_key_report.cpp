#include "capture/shell/hot_key_report.h"

namespace vistrel {

std::optional<TrayBalloon> HotKeyReport::Registered(const std::wstring& combination, bool ok) {
    if (ok) {
        failed_.reset();
        return std::nullopt;
    }
    failed_ = combination;
    if (!announced_.insert(combination).second) return std::nullopt;
    return TrayBalloon{
        L"ホットキーを登録できません",
        L"モード切替のホットキー「" + combination + L"」は他のプログラムが使用しています。\n環境設定で変更できます。"};
}

std::wstring HotKeyReport::TipNote() const {
    return failed_ ? L"ホットキー「" + *failed_ + L"」は無効です" : std::wstring();
}

}  // namespace vistrel

/*
 * Remembers the combination that failed last and those already announced.
 */
#include "capture/shell/hot_key_report.h"

namespace vistrel {

std::optional<std::wstring> HotKeyReport::Registered(const std::wstring& combination, bool ok) {
    if (ok) {
        failed_.reset();
        return std::nullopt;
    }
    failed_ = combination;
    // A repeated failure inserts nothing, so only the tooltip names it.
    if (!announced_.insert(combination).second) return std::nullopt;
    return combination;
}

}  // namespace vistrel

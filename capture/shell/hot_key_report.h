// What the user is told about the mode hotkey. A combination that cannot be registered (another program holds
// it) is announced once per run with a balloon from the tray icon and named in the tooltip until a registration
// succeeds. The texts themselves are resources; this keeps which combination to name.
#pragma once

#include <optional>
#include <set>
#include <string>

namespace vistrel {

class HotKeyReport {
public:
    // The result of registering `combination` (as the settings program shows it). The combination to announce in
    // a balloon when the registration failed and this combination has not been announced in this run.
    [[nodiscard]] std::optional<std::wstring> Registered(const std::wstring& combination, bool ok);

    // The combination the tooltip names while it is not active; empty while none is.
    [[nodiscard]] const std::optional<std::wstring>& failedCombination() const { return failed_; }
    [[nodiscard]] bool failed() const { return failed_.has_value(); }

private:
    std::set<std::wstring> announced_;
    std::optional<std::wstring> failed_;
};

}  // namespace vistrel

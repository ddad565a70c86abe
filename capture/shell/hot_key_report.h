// What the user is told about the mode hotkey. A combination that cannot be registered (another program holds
// it) is announced once per run with a balloon from the tray icon and named in the tooltip until a registration
// succeeds.
#pragma once

#include <optional>
#include <set>
#include <string>

namespace vistrel {

struct TrayBalloon {
    std::wstring title;
    std::wstring text;
};

class HotKeyReport {
public:
    // The result of registering `combination` (as the settings program shows it). A balloon when the registration
    // failed and this combination has not been announced in this run.
    [[nodiscard]] std::optional<TrayBalloon> Registered(const std::wstring& combination, bool ok);

    // Added to the tooltip while a failed combination is not active; empty while none is.
    [[nodiscard]] std::wstring TipNote() const;
    [[nodiscard]] bool failed() const { return failed_.has_value(); }

private:
    std::set<std::wstring> announced_;
    std::optional<std::wstring> failed_;
};

}  // namespace vistrel

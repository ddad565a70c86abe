// A save that could not make every output, told with a balloon from the tray icon: what failed and why.
#pragma once

#include <string>

#include "capture/output/save_failure.h"

namespace vistrel {

class MyTaskTray;

class SaveFailureBalloon final : public SaveFailureListener {
public:
    // `settingsFile`: named when it refuses the serial number.
    explicit SaveFailureBalloon(std::wstring settingsFile) : settingsFile_(std::move(settingsFile)) {}

    // The icon that shows the balloon; none while the icon is away.
    void ReportTo(MyTaskTray* tray) { tray_ = tray; }
    void SaveFailed(const SaveFailure& failure) override;

private:
    std::wstring settingsFile_;
    MyTaskTray* tray_ = nullptr;
};

}  // namespace vistrel

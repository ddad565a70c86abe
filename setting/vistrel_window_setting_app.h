// The settings program's application object: prepares the common controls and runs the settings dialog.
#pragma once

#include "dialog/application.h"

namespace vistrel {

class CVistrelWindowSettingApp final : public dialog::Application {
public:
    CVistrelWindowSettingApp() : Application(L"VistrelSetting") {}

protected:
    int InitInstance() override;
};

}  // namespace vistrel

// The settings program's application object: prepares the common controls and runs the settings dialog.
#pragma once

#include "dialog/application.h"

class CVistrelWindowSettingApp final : public dialog::Application {
public:
    CVistrelWindowSettingApp() : Application(L"VistrelSetting") {}

protected:
    int init_instance() override;
};

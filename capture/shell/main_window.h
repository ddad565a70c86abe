// The hidden main window: marks the running copy (by its class, kCaptureMainClass), hears that the settings program
// has saved the settings, and ends the message loop.
#pragma once

#include "capture/overlay/my_window.h"
#include "settings/settings_saved_notice.h"

namespace vistrel {

struct App;

class MyMainWindow : public MyWindow {
public:
    // Its procedure serves `app`.
    bool Create(HINSTANCE module, const wchar_t* title, App* app);
};

}  // namespace vistrel

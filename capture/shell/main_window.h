// The hidden main window: marks the running copy and ends the message loop.
#pragma once

#include "capture/overlay/my_window.h"

namespace vistrel {

struct App;

inline constexpr wchar_t kMainClass[] = L"VistrelMain";

class MyMainWindow : public MyWindow {
public:
    // Its procedure serves `app`.
    bool Create(HINSTANCE module, const wchar_t* title, App* app);
};

}  // namespace vistrel

// The capture program's process-wide objects. Start-up creates them in a
// fixed order; window procedures reach them through TheApp().
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "win32/scoped.h"

namespace vistrel {

class MySetting;
class MyImageWindow;
class MyDrawWindow;
class MyTaskTray;
class MyAccelerator;

struct App {
    HINSTANCE module = nullptr;
    std::wstring title;  // every window of the program carries it
    HWND mainWindow = nullptr;
    MySetting* setting = nullptr;
    MyImageWindow* imageWindow = nullptr;
    MyDrawWindow* drawWindow = nullptr;
    std::unique_ptr<MyTaskTray> tray;  // removed by the exit handler
    MyAccelerator* accelerator = nullptr;
    HACCEL currentAccel = nullptr;  // what the message loop translates with

    UINT taskbarCreated = 0;
    bool menuOpen = false;  // a context menu is being built or shown
    win32::Menu contextMenuResource;
    win32::Menu trayMenuResource;
    HMENU contextMenu = nullptr;  // submenu 0 of the resources above
    HMENU trayMenu = nullptr;
};

App& TheApp();

}  // namespace vistrel

// The capture program's process-wide objects. Start-up creates them in a
// fixed order; the window procedures of the overlay and the main window find
// them as their window object.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "capture/trace/trace_log.h"
#include "win32/scoped.h"

namespace vistrel {

class MySetting;
class MyImageWindow;
class MyDrawWindow;
class MyTaskTray;
class MyAccelerator;
class MyHotKey;
class MyMenu;
class SettingsProgram;

struct App {
    HINSTANCE module = nullptr;
    std::wstring title;  // every window of the program carries it
    HWND mainWindow = nullptr;
    MySetting* setting = nullptr;
    MyImageWindow* imageWindow = nullptr;
    MyDrawWindow* drawWindow = nullptr;
    std::unique_ptr<MyTaskTray> tray;  // removed by the exit handler
    MyHotKey* hotKey = nullptr;
    MyAccelerator* accelerator = nullptr;
    HACCEL currentAccel = nullptr;  // what the message loop translates with
    SettingsProgram* settingsProgram = nullptr;
    TraceLog log;
    // The run-time submenus, in the order of their context-menu positions 6, 7, 9 and 11.
    MyMenu* ratioMenu = nullptr;
    MyMenu* fixSizeMenu = nullptr;
    MyMenu* scaleMenu = nullptr;
    MyMenu* windowMenu = nullptr;

    UINT taskbarCreated = 0;
    UINT settingsSaved = 0;  // the settings program has saved the settings file
    // The exit handler has run. The message loop ends on it too: a menu's own loop, running when a close request
    // arrives, may take the quit message for itself.
    bool exiting = false;
    // The loaded menu resources live as long as the process; the run-time
    // submenus inserted into the context menu belong to the menu objects.
    HMENU contextMenu = nullptr;  // submenu 0 of menu resource 102
    HMENU trayMenu = nullptr;     // submenu 0 of menu resource 103
};

App& TheApp();

// A close request to any window of the program takes the way of the Exit command, so that the selection, the
// serial number and the icon are put away before the windows go. False while there is no overlay yet.
bool CloseThroughExitHandler(const App& app, WPARAM wp, LPARAM lp);

}  // namespace vistrel

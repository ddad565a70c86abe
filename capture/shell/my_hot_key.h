// The system-wide hotkey that switches selection mode.
#pragma once

#include <windows.h>

#include "capture/settings/settings_view.h"

namespace vistrel {

class MyHotKey {
public:
    MyHotKey(HWND target, SettingsView settings) : target_(target), settings_(settings) {}
    // Unregistered when it goes, before the overlay window that receives it.
    ~MyHotKey() { Unregister(); }
    MyHotKey(const MyHotKey&) = delete;
    MyHotKey& operator=(const MyHotKey&) = delete;

    // False when the system refuses the combination: another program holds it.
    bool Register() const;
    void Unregister() const;

private:
    HWND target_;
    SettingsView settings_;
};

}  // namespace vistrel

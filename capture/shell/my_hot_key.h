// The system-wide hotkey that switches selection mode.
#pragma once

#include <windows.h>

namespace vistrel {

class MySetting;

class MyHotKey {
public:
    MyHotKey(HWND target, const MySetting* setting) : target_(target), setting_(setting) {}
    // Unregistered when it goes, before the overlay window that receives it.
    ~MyHotKey() { Unregister(); }
    MyHotKey(const MyHotKey&) = delete;
    MyHotKey& operator=(const MyHotKey&) = delete;

    // False when the system refuses the combination: another program holds it.
    bool Register() const;
    void Unregister() const;

private:
    HWND target_;
    const MySetting* setting_;
};

}  // namespace vistrel

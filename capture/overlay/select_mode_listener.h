// Who is told when selection mode goes on or off (the tray icon shows the mode).
#pragma once

namespace vistrel {

class SelectModeListener {
public:
    virtual void SelectModeChanged(bool on) = 0;

protected:
    ~SelectModeListener() = default;
};

}  // namespace vistrel

// The system's colour dialog. One chooser keeps the user's custom colours from one use to the next.
#pragma once

#include <windows.h>

#include <array>

namespace vistrel::dialog {

class ColorChooser {
public:
    ColorChooser() { custom_.fill(RGB(255, 255, 255)); }

    // Opens the dialog owned by `owner` with `color` chosen; gives true and the new colour in `color` when the
    // user confirms, false (and `color` unchanged) otherwise.
    bool Choose(HWND owner, COLORREF& color);

private:
    std::array<COLORREF, 16> custom_{};
};

}  // namespace vistrel::dialog

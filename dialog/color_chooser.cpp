/*
 * Runs the common colour dialog on a caller's colour.
 */
#include "dialog/color_chooser.h"

#include <commdlg.h>

namespace vistrel::dialog {

bool ColorChooser::Choose(HWND owner, COLORREF& color) {
    CHOOSECOLORW request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    request.rgbResult = color;
    // The dialog reads and updates the sixteen custom colours in this member, so it must outlive
    // the call.
    request.lpCustColors = custom_.data();
    request.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR;
    if (!ChooseColorW(&request)) return false;
    color = request.rgbResult;
    return true;
}

}  // namespace vistrel::dialog

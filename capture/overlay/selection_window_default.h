// What the frame and backdrop windows leave to others: destroying one of them ends the program as destroying the
// main window does; every other message gets the default handling.
#pragma once

#include <windows.h>

namespace vistrel {

LRESULT SelectionWindowDefault(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

}  // namespace vistrel

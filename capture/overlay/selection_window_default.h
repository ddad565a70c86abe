// What the frame and backdrop windows leave to others: a close request goes to the overlay window (the program's
// exit handler) while there is one; destroying one of them ends the program as destroying their owner, the main
// window, does; every other message gets the default handling.
#pragma once

#include <windows.h>

namespace vistrel {

LRESULT SelectionWindowDefault(HWND wnd, UINT msg, WPARAM wp, LPARAM lp, HWND overlay);

}  // namespace vistrel

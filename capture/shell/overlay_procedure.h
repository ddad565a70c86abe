// The overlay window's procedure: the capture program's central dispatcher.
#pragma once

#include <windows.h>

namespace vistrel {

LRESULT CALLBACK OverlayProcedure(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

}  // namespace vistrel

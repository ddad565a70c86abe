// The header of a top-down 32 bits-per-pixel DIB without compression: rows top first, one 0x00RRGGBB
// number a pixel.
#pragma once

#include <windows.h>

namespace vistrel::win32 {

[[nodiscard]] inline BITMAPINFO TopDown32Info(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

}  // namespace vistrel::win32

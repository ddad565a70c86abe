#pragma once
// Between images and Win32 device contexts (Windows builds only).
#include <windows.h>

#include <optional>

#include "imaging/image.h"

namespace vistrel::imaging {

// A 32 bpp copy of the width × height block at (x, y) of the device context: for a memory device context, of the
// bitmap selected into it. Nothing for a size below 1 or one that Image::fits refuses, or when GDI fails.
[[nodiscard]] std::optional<Image> ImageFromDC(HDC dc, int x, int y, int width, int height);

// Copies the width × height block of the image at (sourceX, sourceY) onto the device context at (x, y) with the
// raster operation, like BitBlt. The part of the block outside the image is left as it is. False for an empty image
// or when GDI fails.
[[nodiscard]] bool DrawToDC(HDC dc, int x, int y, int width, int height, const Image& image, int sourceX, int sourceY,
                            DWORD rop = SRCCOPY);

}  // namespace vistrel::imaging

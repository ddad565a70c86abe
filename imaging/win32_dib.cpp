/*
 * Moves pixels between an Image and a GDI device context by describing the image's memory with a
 * DIB header. Reading blits into a temporary DIB section and copies its bits into a new Image.
 * Drawing clips the block to the image and hands the rows to StretchDIBits without a section. Both
 * directions share one header builder, so they agree on depth, palette and row order.
 */
#include "imaging/win32_dib.h"

#include <algorithm>
#include <cstring>

#include "win32/scoped.h"

namespace vistrel::imaging {

namespace {

// BITMAPINFO with room for a full palette.
struct DibInfo {
    BITMAPINFOHEADER header;
    RGBQUAD colors[256];
};

// Describes the image as a top-down DIB of `rows` rows.
void Describe(DibInfo& info, const Image& image, int rows) {
    info = DibInfo{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = image.width();
    // A negative height tells GDI that the first row in memory is the top one.
    info.header.biHeight = -rows;
    info.header.biPlanes = 1;
    info.header.biBitCount = static_cast<WORD>(image.bitsPerPixel());
    info.header.biCompression = BI_RGB;
    const auto palette = image.palette();
    info.header.biClrUsed = static_cast<DWORD>(palette.size());
    static_assert(sizeof(PaletteColor) == sizeof(RGBQUAD));
    // The colour array holds 256 entries, so a longer palette would write past it.
    if (!palette.empty()) std::memcpy(info.colors, palette.data(), palette.size() * sizeof(RGBQUAD));
}

}  // namespace

std::optional<Image> ImageFromDC(HDC dc, int x, int y, int width, int height) {
    if (!Image::Fits(width, height, 32)) return std::nullopt;
    Image image(width, height, 32);
    DibInfo info;
    Describe(info, image, height);
    void* bits = nullptr;
    const vistrel::win32::Bitmap section(
        CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0));
    const vistrel::win32::MemoryDc memory(CreateCompatibleDC(dc));
    if (!section || !bits || !memory) return std::nullopt;
    {
        // The inner block ends the selection before the bitmap and the memory context are
        // destroyed.
        const vistrel::win32::SelectionGuard selected(memory.get(), section.get());
        // If the selection failed, BitBlt could still succeed on the context's default bitmap and
        // the section would stay unfilled.
        if (GetCurrentObject(memory.get(), OBJ_BITMAP) != section.get() ||
            !BitBlt(memory.get(), 0, 0, width, height, dc, x, y, SRCCOPY)) {
            return std::nullopt;
        }
        // GDI may batch drawing calls; the blit has to be finished before the bits are read
        // directly.
        GdiFlush();
    }
    std::memcpy(image.data(), bits, image.ByteSize());
    return image;
}

bool DrawToDC(HDC dc, int x, int y, int width, int height, const Image& image, int sourceX, int sourceY, DWORD rop) {
    if (image.empty()) return false;
    // The part of the block that lies inside the image.
    const int left = std::max(sourceX, 0), top = std::max(sourceY, 0);
    // The sum is made in 64 bits because sourceX + width can exceed int. With sourceX -5, width 20
    // and an image 10 wide, left is 0 and right is min(15, 10) = 10; the ten columns are drawn
    // from x + 5.
    const int right = static_cast<int>(std::min<long long>(static_cast<long long>(sourceX) + width, image.width()));
    const int bottom = static_cast<int>(std::min<long long>(static_cast<long long>(sourceY) + height, image.height()));
    if (left >= right || top >= bottom) return true;
    const int columns = right - left, rows = bottom - top;

    // A top-down DIB of exactly the rows to draw, so that the source's vertical origin cannot be misread.
    DibInfo info;
    Describe(info, image, rows);
    // The header covers only the clipped rows and the bits start at row `top`, so the source y is
    // 0, while `left` is still an offset within the row.
    const int copied =
        StretchDIBits(dc, x + (left - sourceX), y + (top - sourceY), columns, rows, left, 0, columns, rows,
                      image.row(top), reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, rop);
    return copied > 0 && copied != static_cast<int>(GDI_ERROR);
}

}  // namespace vistrel::imaging

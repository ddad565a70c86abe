/*
 * Captures, crops, compares and draws on pictures held as 32-bit pixels. CaptureScreen and
 * WithCursor both work through a top-down 32-bit DIB section, whose memory is laid out like
 * Pixels::rows, so whole pictures are copied with memcpy. Both clear the top byte of each pixel
 * afterwards, which lets SamePixels compare plain values.
 */
#include "pixels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <ostream>

#include "win32/scoped.h"
#include "win32/top_down_dib.h"

namespace e2e {

int ChannelDistance(Rgb a, Rgb b) {
    return std::max({std::abs(Red(a) - Red(b)), std::abs(Green(a) - Green(b)), std::abs(Blue(a) - Blue(b))});
}

void PrintTo(const Pixels& pixels, std::ostream* out) {
    *out << pixels.width << "x" << pixels.height << " pixels";
}

Pixels Crop(const Pixels& pixels, RECT area) {
    Pixels part{area.right - area.left, area.bottom - area.top, {}};
    part.rows.reserve(static_cast<std::size_t>(part.width) * part.height);
    // Pixels::at does not check its arguments, so an area beyond the picture would read a wrong
    // pixel or run past the vector.
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) part.rows.push_back(pixels.at(x, y));
    return part;
}

::testing::AssertionResult SamePixels(const Pixels& actual, const Pixels& expected) {
    if (actual.width != expected.width || actual.height != expected.height) {
        return ::testing::AssertionFailure() << "size " << actual.width << "x" << actual.height << ", expected "
                                             << expected.width << "x" << expected.height;
    }
    std::size_t differing = 0, first = 0;
    for (std::size_t i = 0; i < actual.rows.size(); ++i) {
        // The count is 0 only at the first mismatch, so `first` keeps that index while the
        // counting goes on.
        if (actual.rows[i] != expected.rows[i] && differing++ == 0) first = i;
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    char text[160];
    // The index is turned back into coordinates: at width 100, index 250 is (50, 2).
    std::snprintf(text, sizeof text, "%zu pixels differ, the first at (%d, %d): %06X instead of %06X", differing,
                  static_cast<int>(first % actual.width), static_cast<int>(first / actual.width),
                  static_cast<unsigned>(actual.rows[first]), static_cast<unsigned>(expected.rows[first]));
    return ::testing::AssertionFailure() << text;
}

double Psnr(const Pixels& a, const Pixels& b) {
    if (a.width != b.width || a.height != b.height || a.rows.empty()) return 0;
    double squared = 0;
    for (std::size_t i = 0; i < a.rows.size(); ++i) {
        const int dr = Red(a.rows[i]) - Red(b.rows[i]), dg = Green(a.rows[i]) - Green(b.rows[i]),
                  db = Blue(a.rows[i]) - Blue(b.rows[i]);
        squared += dr * dr + dg * dg + db * db;
    }
    // Equal pictures would otherwise lead to a division by zero below.
    if (squared == 0) return std::numeric_limits<double>::infinity();
    // Mean over all channel values, three per pixel. If every channel is off by 5, mse is 25 and
    // the result 10 * log10(65025 / 25), about 34.2 dB.
    const double mse = squared / (3.0 * static_cast<double>(a.rows.size()));
    return 10.0 * std::log10(255.0 * 255.0 / mse);
}

std::optional<Pixels> WithCursor(const Pixels& pixels, HCURSOR cursor, POINT at) {
    ICONINFO icon{};
    if (cursor == nullptr || !GetIconInfo(cursor, &icon)) return std::nullopt;
    // GetIconInfo creates both bitmaps for the caller, who must delete them; taking ownership at
    // once covers the early returns below.
    const vistrel::win32::Bitmap mask(icon.hbmMask), colour(icon.hbmColor);
    vistrel::win32::WindowDc screen(nullptr);
    vistrel::win32::MemoryDc memory(CreateCompatibleDC(screen.get()));
    if (!memory) return std::nullopt;
    const BITMAPINFO info = vistrel::win32::TopDown32Info(pixels.width, pixels.height);
    void* bits = nullptr;
    vistrel::win32::Bitmap bitmap(CreateDIBSection(memory.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || bits == nullptr) return std::nullopt;
    std::memcpy(bits, pixels.rows.data(), pixels.rows.size() * sizeof(Rgb));
    {
        vistrel::win32::SelectionGuard selected(memory.get(), bitmap.get());
        // DrawIconEx takes the top-left corner, not the hot spot: for `at` (50, 40) and a hot spot
        // of (5, 3) the image starts at (45, 37).
        if (!DrawIconEx(memory.get(), at.x - static_cast<int>(icon.xHotspot), at.y - static_cast<int>(icon.yHotspot),
                        cursor, 0, 0, 0, nullptr, DI_NORMAL))
            return std::nullopt;
    }
    // GDI may batch drawing calls, so they must be finished before the DIB's memory is read
    // directly.
    GdiFlush();
    Pixels drawn{pixels.width, pixels.height, std::vector<Rgb>(pixels.rows.size())};
    std::memcpy(drawn.rows.data(), bits, drawn.rows.size() * sizeof(Rgb));
    for (Rgb& p : drawn.rows) p &= 0x00FFFFFF;
    return drawn;
}

std::optional<Pixels> CaptureScreen(RECT area) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    // Refuses an empty or inverted area before a bitmap of that size is requested.
    if (width <= 0 || height <= 0) return std::nullopt;
    vistrel::win32::WindowDc screen(nullptr);
    if (!screen) return std::nullopt;
    vistrel::win32::MemoryDc memory(CreateCompatibleDC(screen.get()));
    if (!memory) return std::nullopt;

    const BITMAPINFO info = vistrel::win32::TopDown32Info(width, height);
    void* bits = nullptr;
    vistrel::win32::Bitmap bitmap(CreateDIBSection(memory.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || bits == nullptr) return std::nullopt;
    {
        vistrel::win32::SelectionGuard selected(memory.get(), bitmap.get());
        // CAPTUREBLT also takes in layered windows lying over the area.
        if (!BitBlt(memory.get(), 0, 0, width, height, screen.get(), area.left, area.top, SRCCOPY | CAPTUREBLT)) {
            return std::nullopt;
        }
    }
    GdiFlush();
    Pixels pixels{width, height, std::vector<Rgb>(static_cast<std::size_t>(width) * height)};
    std::memcpy(pixels.rows.data(), bits, pixels.rows.size() * sizeof(Rgb));
    // The top byte is no colour, and GDI does not promise its value; left in, it could make equal
    // colours compare as different.
    for (Rgb& p : pixels.rows) p &= 0x00FFFFFF;
    return pixels;
}

}  // namespace e2e

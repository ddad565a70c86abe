// The memory a screen capture is copied into: a 32 bpp top-down DIB section with a memory device context of its
// own. A save keeps it for the next one, which then needs no new memory when its area is no larger.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "win32/scoped.h"

namespace vistrel {

class GrabBuffer {
public:
    GrabBuffer() = default;
    GrabBuffer(const GrabBuffer&) = delete;
    GrabBuffer& operator=(const GrabBuffer&) = delete;

    // Makes room for a width × height capture from `source`: keeps the held section when it is large enough in both
    // directions, else replaces it by one of this size. False when GDI cannot make it; nothing is held then.
    [[nodiscard]] bool Fit(HDC source, int width, int height);

    // Gives the section back to the system; the next Fit makes a new one.
    void Release() noexcept;

    // The device context the section is selected into; null before a successful Fit.
    [[nodiscard]] HDC dc() const noexcept { return dc_.get(); }
    // Row y of the section (0 at the top). Call GdiFlush after drawing into dc() before reading.
    [[nodiscard]] const std::uint8_t* row(int y) const noexcept {
        return bits_ + stride() * static_cast<std::size_t>(y);
    }

private:
    [[nodiscard]] std::size_t stride() const noexcept { return static_cast<std::size_t>(width_) * 4; }

    win32::Bitmap section_;
    win32::MemoryDc dc_;  // holds section_ selected, so it goes first
    const std::uint8_t* bits_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace vistrel

/*
 * Holds one capture bitmap and its device context, reused until a larger area is asked for.
 */
#include "capture/output/grab_buffer.h"

namespace vistrel {

void GrabBuffer::Release() noexcept {
    // A bitmap cannot be deleted while selected into a device context, so the context goes first.
    dc_.reset();
    section_.reset();
    bits_ = nullptr;
    width_ = height_ = 0;
}

bool GrabBuffer::Fit(HDC source, int width, int height) {
    // A held 800 x 600 section serves 640 x 480, with rows still 800 pixels apart; 640 x 700 needs
    // a new one.
    if (dc_ && width <= width_ && height <= height_) return true;
    Release();

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    win32::Bitmap section(CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    win32::MemoryDc dc(CreateCompatibleDC(source));
    if (!section || !bits || !dc) return false;
    const HGDIOBJ old = SelectObject(dc.get(), section.get());
    if (!old || old == HGDI_ERROR) return false;
    // Members are set only once everything has succeeded; after a failure they stay empty from
    // Release.
    section_ = std::move(section);
    dc_ = std::move(dc);
    bits_ = static_cast<const std::uint8_t*>(bits);
    width_ = width;
    height_ = height;
    return true;
}

}  // namespace vistrel

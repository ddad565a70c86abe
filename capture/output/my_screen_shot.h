// Screen capture into an owned image, with the mouse cursor if asked, and the outputs made from it:
// BMP, JPEG, GIF and PNG files and a bitmap on the clipboard.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "capture/output/grab_buffer.h"
#include "capture/output/output_path.h"
#include "capture/output/save_failure.h"
#include "capture/output/save_request.h"
#include "capture/trace/trace_log.h"
#include "imaging/image.h"

namespace vistrel {

class MyScreenShot {
public:
    MyScreenShot() = default;
    ~MyScreenShot();
    MyScreenShot(const MyScreenShot&) = delete;
    MyScreenShot& operator=(const MyScreenShot&) = delete;

    void SetTrace(TraceLog log) { log_ = std::move(log); }
    // Draw the mouse cursor into captures (unless a capture asks for none).
    void SetDrawCursor(bool on) { drawCursor_ = on; }
    // Captures go through this buffer, which outlives the object; without one each capture makes its own.
    void SetGrabBuffer(GrabBuffer* buffer) { grab_ = buffer; }
    // A freed image goes here instead of back to the system, and a capture of its size takes it over: fresh memory
    // costs a page fault per page on first use.
    void SetSpareImage(imaging::Image* spare) { spare_ = spare; }

    // Frees the held image.
    void InitHWndImage();
    // Replaces the held image by the area of the window's client coordinates {left, top, right, bottom}; the cursor
    // is drawn when the draw-cursor flag is on and noCursor is false. True when an image is held afterwards.
    [[nodiscard]] bool GetHWndImage(HWND window, RECT area, bool noCursor);
    // The capture itself, into `out` (left empty when the block transfer fails). False when the block transfer or
    // the cursor drawing failed.
    [[nodiscard]] bool GetHDIB(imaging::Image& out, HWND window, RECT area, bool drawCursor, bool noCursor);
    // Paints the held image at (0, 0) of the device context, as large as the window; nothing without an image.
    [[nodiscard]] bool DrawBMP(HWND window, HDC dc);
    // The cursor the user sees at the mouse position, also over another thread's window; null when unknown.
    [[nodiscard]] HCURSOR GetMouseCursor();

    // Makes every requested output from its own copy of the held image, `basePath` plus each format's extension.
    // An output that cannot be made is left out, and why is kept in problems(). False only when an unexpected
    // failure (memory) stopped the list; the held image is then freed.
    [[nodiscard]] bool Save(const std::vector<SaveRequest>& requests, HWND window, const std::wstring& basePath);
    // The path a file writer hands to the image library, formed from the base path and the format's extension; it
    // stays UTF-16, so every name the file system takes works. Empty after a caught failure.
    [[nodiscard]] std::wstring CnvFilePath(const std::wstring& basePath, const wchar_t* extension);
    // Each writer: true when its file was written (or the bitmap put on the clipboard).
    [[nodiscard]] bool SaveBMP(const SaveRequest& request, const imaging::Image& image, const std::wstring& basePath);
    [[nodiscard]] bool SaveJPG(const SaveRequest& request, const imaging::Image& image, const std::wstring& basePath);
    // SaveGIF first reduces the image to 256 colours in place.
    [[nodiscard]] bool SaveGIF(const SaveRequest& request, imaging::Image& image, const std::wstring& basePath);
    [[nodiscard]] bool SavePNG(const SaveRequest& request, const imaging::Image& image, const std::wstring& basePath);
    // A CF_BITMAP compatible with the window's device context, the clipboard owned by the window.
    [[nodiscard]] bool SaveClipBord(HWND window, const imaging::Image& image);
    // Applies the request's saving size. False when the image could not be resized; it is then left as it is.
    void Resize(imaging::Image& image, const SaveRequest& request);

    // What the last Save made, and why the outputs it could not make are missing.
    [[nodiscard]] const OutputsMade& made() const noexcept { return made_; }
    [[nodiscard]] const std::vector<SaveProblem>& problems() const noexcept { return problems_; }

    // The held image; null when there is none.
    [[nodiscard]] const imaging::Image* image() const noexcept { return image_.empty() ? nullptr : &image_; }

private:
    // The writer of the request's kind; false for an unknown kind.
    bool MakeOutput(const SaveRequest& request, imaging::Image& working, HWND window, const std::wstring& basePath);

    TraceLog log_;
    imaging::Image image_;
    bool drawCursor_ = false;
    GrabBuffer* grab_ = nullptr;
    imaging::Image* spare_ = nullptr;
    OutputsMade made_;
    std::vector<SaveProblem> problems_;
    // Why the last file writer failed, and whether the clipboard could not be opened.
    imaging::WriteError writeError_ = imaging::WriteError::None;
    bool clipboardBusy_ = false;
};

}  // namespace vistrel

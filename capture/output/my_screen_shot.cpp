#include "capture/output/my_screen_shot.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

#include "capture/output/save_marks.h"
#include "capture/output/save_options.h"
#include "capture/output/save_size.h"
#include "imaging/depth.h"
#include "imaging/resize.h"
#include "imaging/win32_dib.h"
#include "imaging/writers.h"
#include "win32/scoped.h"

namespace vistrel {

namespace {

using imaging::Image;

// Another program may hold the clipboard open for a moment: try again briefly before leaving the output out, so
// that the save never stalls for long.
constexpr DWORD kClipboardRetryPause = 20;  // ms
constexpr int kClipboardRetries = 15;       // about 300 ms
constexpr int kGrabBandBytes = 256 * 1024;  // one screen copy; see GetHDIB

// The clipboard, opened for a window and closed again.
class OpenedClipboard {
public:
    explicit OpenedClipboard(HWND owner) noexcept {
        for (int retry = 0;; ++retry) {
            open_ = OpenClipboard(owner) != FALSE;
            if (open_ || retry == kClipboardRetries) break;
            Sleep(kClipboardRetryPause);
        }
    }
    ~OpenedClipboard() {
        if (open_) CloseClipboard();
    }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;

    [[nodiscard]] explicit operator bool() const noexcept { return open_; }

private:
    bool open_ = false;
};

// This thread's input attached to another thread's, detached again on every path.
class AttachedInput {
public:
    AttachedInput(DWORD self, DWORD other) noexcept
        : self_(self), other_(other), attached_(AttachThreadInput(self, other, TRUE) != FALSE) {}
    ~AttachedInput() {
        if (attached_) AttachThreadInput(self_, other_, FALSE);
    }
    AttachedInput(const AttachedInput&) = delete;
    AttachedInput& operator=(const AttachedInput&) = delete;

    [[nodiscard]] explicit operator bool() const noexcept { return attached_; }

private:
    DWORD self_;
    DWORD other_;
    bool attached_;
};

// Draws the cursor into a capture whose top left is `origin` in the window's client coordinates, with its hot spot
// on the mouse position.
bool PaintCursor(HDC capture, HWND window, POINT origin, HCURSOR cursor) {
    if (!cursor) return true;  // hidden, or unknown: nothing to draw
    POINT mouse{};
    if (!GetCursorPos(&mouse) || !ScreenToClient(window, &mouse)) return false;
    ICONINFO info{};
    if (!GetIconInfo(cursor, &info)) return false;
    const win32::Bitmap mask(info.hbmMask), color(info.hbmColor);
    // A selection moved far off the screen has an origin near the ends of the int range.
    const std::int64_t x = std::int64_t{mouse.x} - info.xHotspot - origin.x;
    const std::int64_t y = std::int64_t{mouse.y} - info.yHotspot - origin.y;
    constexpr std::int64_t kFar = std::numeric_limits<int>::max() / 2;
    if (x < -kFar || x > kFar || y < -kFar || y > kFar) return true;  // nowhere near the capture
    return DrawIconEx(capture, static_cast<int>(x), static_cast<int>(y), cursor, 0, 0, 0, nullptr, DI_NORMAL) != FALSE;
}

// A bitmap compatible with the window's device context holding the image.
win32::Bitmap CompatibleCopy(HWND window, const Image& image) {
    const win32::WindowDc screen(window);
    if (!screen) return {};
    const win32::MemoryDc memory(CreateCompatibleDC(screen.get()));
    win32::Bitmap bitmap(CreateCompatibleBitmap(screen.get(), image.width(), image.height()));
    if (!memory || !bitmap) return {};
    const win32::SelectionGuard selected(memory.get(), bitmap.get());
    if (!imaging::DrawToDC(memory.get(), 0, 0, image.width(), image.height(), image, 0, 0, SRCCOPY)) return {};
    return bitmap;
}

bool IsOutputKind(std::int32_t kind) {
    return kind == kSaveBmp || kind == kSaveJpeg || kind == kSaveGif || kind == kSavePng || kind == kSaveClipboard;
}

// Whether imaging::convertDepth would change the image.
bool ChangesDepth(const Image& image, int bitsPerPixel) {
    return (bitsPerPixel == 24 || bitsPerPixel == 16 || bitsPerPixel == 8) && bitsPerPixel != image.bitsPerPixel();
}

const wchar_t* OutputName(std::int32_t kind) {
    switch (kind) {
        case kSaveBmp: return L"bmp";
        case kSaveJpeg: return L"jpg";
        case kSaveGif: return L"gif";
        case kSavePng: return L"png";
        default: return L"clipboard";
    }
}

}  // namespace

MyScreenShot::~MyScreenShot() {
    Traced(log_, "MyScreenShot::~MyScreenShot", [this] { InitHWndImage(); });
}

void MyScreenShot::InitHWndImage() {
    Traced(log_, "MyScreenShot::InitHWndImage", [this] {
        if (spare_ && !image_.empty()) {
            *spare_ = std::move(image_);
        } else {
            image_ = Image();
        }
    });
}

bool MyScreenShot::GetHWndImage(HWND window, RECT area, bool noCursor) {
    return Traced(log_, "MyScreenShot::GetHWndImage", [&] {
        InitHWndImage();
        // A capture whose cursor could not be drawn is kept: the picture is what was asked for.
        const bool withCursorAsAsked = GetHDIB(image_, window, area, drawCursor_, noCursor);
        return withCursorAsAsked || !image_.empty();
    });
}

bool MyScreenShot::GetHDIB(Image& out, HWND window, RECT area, bool drawCursor, bool noCursor) {
    return Traced(log_, "MyScreenShot::GetHDIB", [&] {
        out = Image();
        const std::int64_t wideWidth = std::llabs(std::int64_t{area.right} - area.left);
        const std::int64_t wideHeight = std::llabs(std::int64_t{area.bottom} - area.top);
        if (wideWidth > Image::kMaxSide || wideHeight > Image::kMaxSide) return false;
        const int width = static_cast<int>(wideWidth), height = static_cast<int>(wideHeight);
        if (!Image::Fits(width, height, 32)) return false;
        const POINT origin{std::min(area.left, area.right), std::min(area.top, area.bottom)};

        const win32::WindowDc source(window);
        if (!source) return false;
        GrabBuffer own;
        GrabBuffer& grab = grab_ ? *grab_ : own;
        if (!grab.Fit(source.get(), width, height)) return false;
        // In bands of about 256 KB: under Wine's X11 driver one copy of a whole 1920x1000 area took 44 to 59 ms
        // and the same area in bands of 128 KB to 512 KB took 7 ms (1 MB bands 9 to 15 ms); on Windows the bands
        // cost nothing measurable. CAPTUREBLT: layered windows belong to what the user sees.
        const int bandRows = std::max(1, kGrabBandBytes / (width * 4));
        for (int y = 0; y < height; y += bandRows) {
            const int rows = std::min(bandRows, height - y);
            if (!BitBlt(grab.dc(), 0, y, width, rows, source.get(), origin.x, origin.y + y, SRCCOPY | CAPTUREBLT)) {
                return false;
            }
        }
        const bool cursorDrawn = !drawCursor || noCursor || PaintCursor(grab.dc(), window, origin, GetMouseCursor());
        GdiFlush();
        Image image;
        if (spare_ && spare_->width() == width && spare_->height() == height && spare_->bitsPerPixel() == 32) {
            image = std::move(*spare_);
        } else {
            image = Image(width, height, 32);
        }
        for (int y = 0; y < height; ++y) std::memcpy(image.row(y), grab.row(y), image.stride());
        out = std::move(image);
        return cursorDrawn;
    });
}

bool MyScreenShot::DrawBMP(HWND window, HDC dc) {
    return Traced(log_, "MyScreenShot::DrawBMP", [&] {
        RECT outer{};
        if (image_.empty() || !GetWindowRect(window, &outer)) return false;
        return imaging::DrawToDC(dc, 0, 0, outer.right - outer.left, outer.bottom - outer.top, image_, 0, 0, SRCCOPY);
    });
}

HCURSOR MyScreenShot::GetMouseCursor() {
    POINT mouse{};
    if (!GetCursorPos(&mouse)) return nullptr;
    const DWORD self = GetCurrentThreadId();
    const DWORD owner = GetWindowThreadProcessId(WindowFromPoint(mouse), nullptr);
    if (owner == self) return GetCursor();
    // Attached, GetCursor reports the shape the other thread set (an I-beam over a text field, say).
    const AttachedInput attached(self, owner);
    return attached ? GetCursor() : nullptr;
}

bool MyScreenShot::Save(const std::vector<SaveRequest>& requests, HWND window, const std::wstring& basePath) {
    return Traced(log_, "MyScreenShot::Save", [&] {
        made_ = {};
        made_.filesAsked = std::any_of(requests.begin(), requests.end(), [](const SaveRequest& r) {
            return IsOutputKind(r.kind) && r.kind != kSaveClipboard;
        });
        problems_.clear();
        if (image_.empty()) return true;
        try {
            for (const SaveRequest& request : requests) {
                if (!IsOutputKind(request.kind)) continue;
                // An output that changes depth or size has its own copy, so that depth and size of one never reach
                // the next; one that changes neither (GIF always changes depth) is made from the capture itself.
                const bool resized = SaveSizeFor(image_.width(), image_.height(), request).has_value();
                const bool newDepth = ChangesDepth(image_, request.colorDepth);
                const bool asCaptured = request.kind != kSaveGif && !newDepth && !resized;
                // A GIF's colours are reduced after the other changes; with none, straight from the capture.
                const int depth = request.kind == kSaveGif && !newDepth && !resized ? 8 : request.colorDepth;
                Image copy;
                if (!asCaptured) copy = imaging::WithDepth(image_, depth);
                Image& working = asCaptured ? image_ : copy;
                Resize(working, request);
                MarkSavePhase(L"converted");
                // An output that cannot be made is left out, with an error line; the others are still made.
                writeError_ = imaging::WriteError::Other;
                clipboardBusy_ = false;
                if (MakeOutput(request, working, window, basePath)) {
                    (request.kind == kSaveClipboard ? made_.clipboard : made_.file) = true;
                } else {
                    log_.Error();
                    problems_.push_back(request.kind != kSaveClipboard ? ProblemOf(writeError_)
                                        : clipboardBusy_               ? SaveProblem::ClipboardBusy
                                                                       : SaveProblem::ClipboardFailed);
                }
                MarkSavePhase(OutputName(request.kind));
            }
        } catch (...) {
            image_ = Image();
            throw;
        }
        return true;
    });
}

bool MyScreenShot::MakeOutput(const SaveRequest& request, Image& working, HWND window, const std::wstring& basePath) {
    switch (request.kind) {
        case kSaveBmp: return SaveBMP(request, working, basePath);
        case kSaveJpeg: return SaveJPG(request, working, basePath);
        case kSaveGif: return SaveGIF(request, working, basePath);
        case kSavePng: return SavePNG(request, working, basePath);
        case kSaveClipboard: return SaveClipBord(window, working);
        default: return false;
    }
}

std::wstring MyScreenShot::CnvFilePath(const std::wstring& basePath, const wchar_t* extension) {
    return Traced(log_, "MyScreenShot::CnvFilePath", [&] { return basePath + extension; });
}

bool MyScreenShot::SaveBMP(const SaveRequest&, const Image& image, const std::wstring& basePath) {
    return Traced(log_, "MyScreenShot::SaveBMP", [&] {
        const std::wstring file = CnvFilePath(basePath, L".bmp");
        return !file.empty() && imaging::WriteBmp(file, image, &writeError_);
    });
}

bool MyScreenShot::SaveJPG(const SaveRequest& request, const Image& image, const std::wstring& basePath) {
    return Traced(log_, "MyScreenShot::SaveJPG", [&] {
        const std::wstring file = CnvFilePath(basePath, L".jpg");
        return !file.empty() &&
               imaging::WriteJpeg(file, image, request.jpegQuality, JpegProgressive(request), &writeError_);
    });
}

bool MyScreenShot::SaveGIF(const SaveRequest& request, Image& image, const std::wstring& basePath) {
    return Traced(log_, "MyScreenShot::SaveGIF", [&] {
        const std::wstring file = CnvFilePath(basePath, L".gif");
        imaging::ConvertDepth(image, 8);
        return !file.empty() && imaging::WriteGif(file, image, GifOptionsFor(request), &writeError_);
    });
}

bool MyScreenShot::SavePNG(const SaveRequest& request, const Image& image, const std::wstring& basePath) {
    return Traced(log_, "MyScreenShot::SavePNG", [&] {
        const std::wstring file = CnvFilePath(basePath, L".png");
        return !file.empty() && imaging::WritePng(file, image, PngOptionsFor(request), &writeError_);
    });
}

bool MyScreenShot::SaveClipBord(HWND window, const Image& image) {
    return Traced(log_, "MyScreenShot::SaveClipBord", [&] {
        if (image.empty()) return false;
        // The bitmap is made before the clipboard is opened, so that the clipboard is held only briefly and is not
        // emptied when there is nothing to put on it.
        win32::Bitmap bitmap = CompatibleCopy(window, image);
        if (!bitmap) return false;
        const OpenedClipboard clipboard(window);
        clipboardBusy_ = !clipboard;
        if (!clipboard || !EmptyClipboard() || !SetClipboardData(CF_BITMAP, bitmap.get())) return false;
        bitmap.Disown();  // the system owns it now
        return true;
    });
}

void MyScreenShot::Resize(Image& image, const SaveRequest& request) {
    Traced(log_, "MyScreenShot::Resize", [&] {
        const auto size = SaveSizeFor(image.width(), image.height(), request);
        // A size that cannot be made (too large to hold) leaves the captured size.
        if (size && !imaging::Resize(image, size->width, size->height)) return;
    });
}

}  // namespace vistrel

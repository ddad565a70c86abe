/*
 * Empties the clipboard for a test and reads a bitmap back from it as plain pixels. Both functions
 * hold the clipboard through a scope object that retries the opening and closes it on every return
 * path.
 */
#include "clipboard.h"

#include "wait.h"
#include "win32/scoped.h"
#include "win32/top_down_dib.h"

namespace e2e {

namespace {

// The clipboard opened by the calling thread; another program may hold it for a moment.
class OpenClipboardScope {
public:
    OpenClipboardScope() : open_(WaitUntil([] { return OpenClipboard(nullptr) != FALSE; }, 5s, 10ms)) {}
    ~OpenClipboardScope() {
        if (open_) CloseClipboard();
    }
    OpenClipboardScope(const OpenClipboardScope&) = delete;
    OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;

    [[nodiscard]] explicit operator bool() const { return open_; }

private:
    bool open_;
};

}  // namespace

bool ClearClipboard() {
    const OpenClipboardScope clipboard;
    return clipboard && EmptyClipboard() != FALSE;
}

std::optional<Pixels> ClipboardBitmap() {
    // This query needs no open clipboard, so a missing bitmap is reported without waiting for
    // another program to let go.
    if (!IsClipboardFormatAvailable(CF_BITMAP)) return std::nullopt;
    const OpenClipboardScope clipboard;
    if (!clipboard) return std::nullopt;
    const auto bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));  // owned by the clipboard
    BITMAP header{};
    if (bitmap == nullptr || GetObjectW(bitmap, sizeof header, &header) == 0) return std::nullopt;

    Pixels pixels{header.bmWidth, header.bmHeight,
                  std::vector<Rgb>(static_cast<std::size_t>(header.bmWidth) * header.bmHeight)};
    BITMAPINFO info = vistrel::win32::TopDown32Info(header.bmWidth, header.bmHeight);
    const vistrel::win32::WindowDc screen(nullptr);
    // GetDIBits returns the number of rows copied, so anything but the full height counts as
    // failure.
    if (!screen || GetDIBits(screen.get(), bitmap, 0, static_cast<UINT>(header.bmHeight), pixels.rows.data(), &info,
                             DIB_RGB_COLORS) != header.bmHeight)
        return std::nullopt;
    // The top byte of a 32-bit pixel carries no colour; clearing it leaves values that compare by
    // colour alone.
    for (Rgb& p : pixels.rows) p &= 0x00FFFFFF;
    return pixels;
}

}  // namespace e2e

// What the capture tests need from the desktop: windows with known pixels, the mouse, files and pictures to read.
#pragma once

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "imaging/image.h"

namespace capture_test {

// Pixels as 0x00RRGGBB, rows from the top.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;

    [[nodiscard]] std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
    friend bool operator==(const Pixels&, const Pixels&) = default;
};

// For test failures: the size and the first pixels.
void PrintTo(const Pixels& pixels, std::ostream* out);

using Pattern = std::function<std::uint32_t(int x, int y)>;

[[nodiscard]] Pixels PixelsOf(int width, int height, const Pattern& pattern);
[[nodiscard]] Pixels PixelsOf(const vistrel::imaging::Image& image);  // 24 or 32 bpp
// BMP files of 24 or 32 bpp; nothing for anything else.
[[nodiscard]] std::optional<Pixels> ReadBmp(const std::filesystem::path& file);
[[nodiscard]] std::optional<Pixels> ReadPng(const std::filesystem::path& file);
// The CF_BITMAP on the clipboard; nothing when there is none.
[[nodiscard]] std::optional<Pixels> ReadClipboardBitmap();
[[nodiscard]] std::string ReadBytes(const std::filesystem::path& file);

// A topmost window without frame at a place on the screen, painted with a pattern, owned by the calling thread.
// Its class has no cursor, so the cursor a thread sets with SetCursor stays.
class PatternWindow {
public:
    PatternWindow(RECT screenRect, Pattern pattern);
    ~PatternWindow();
    PatternWindow(const PatternWindow&) = delete;
    PatternWindow& operator=(const PatternWindow&) = delete;

    [[nodiscard]] HWND hwnd() const { return hwnd_; }
    [[nodiscard]] RECT rect() const { return rect_; }
    [[nodiscard]] const Pixels& pixels() const { return pixels_; }
    // Handles messages until the screen shows the window (checked by reading the desktop), at most 5 s.
    [[nodiscard]] bool waitUntilShown() const;

private:
    static LRESULT CALLBACK procedure(HWND, UINT, WPARAM, LPARAM);

    RECT rect_;
    Pixels pixels_;
    HWND hwnd_ = nullptr;
};

// Handles the calling thread's pending messages.
void PumpMessages();
// Polls `done`, handling messages, for at most `milliseconds`.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& done, int milliseconds = 5000);

// Puts the mouse on a screen point (under Wine the X pointer as well) and waits until GetCursorPos reports it.
[[nodiscard]] bool PlaceMouse(POINT point);

// A 32 × 32 monochrome cursor: black on the block [left, right) × [top, bottom) of its cells, transparent elsewhere.
class BlockCursor {
public:
    BlockCursor(RECT block, POINT hotSpot);
    ~BlockCursor();
    BlockCursor(const BlockCursor&) = delete;
    BlockCursor& operator=(const BlockCursor&) = delete;

    [[nodiscard]] HCURSOR get() const { return cursor_; }
    [[nodiscard]] RECT block() const { return block_; }
    [[nodiscard]] POINT hotSpot() const { return hotSpot_; }

private:
    RECT block_;
    POINT hotSpot_;
    HCURSOR cursor_;
};

}  // namespace capture_test

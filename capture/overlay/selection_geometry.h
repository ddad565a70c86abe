#pragma once

// The selection rectangle of selection mode: hit test, cursor choice, drags,
// aspect-ratio and fixed-size rules and arrow-key moves, on plain structs.
// All coordinates are virtual-screen coordinates and may be negative.
// Arithmetic never overflows: sums saturate at the int32 limits, and moves
// shift both corners by the same (clamped) amount so the size is kept.

#include <array>
#include <cstdint>

namespace vistrel {

struct Point {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(Point, Point) = default;
};

struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Which part of the frame the cursor grabs.
struct HitFlags {
    bool top = false;
    bool bottom = false;
    bool left = false;
    bool right = false;
    bool inside = false;

    [[nodiscard]] bool anyEdge() const { return top || bottom || left || right; }
    [[nodiscard]] bool any() const { return anyEdge() || inside; }
    friend bool operator==(const HitFlags&, const HitFlags&) = default;
};

// Custom is the program's own cursor (resource 116); the others are the
// system cursors IDC_SIZEALL, IDC_SIZENESW, IDC_SIZENWSE, IDC_SIZEWE, IDC_SIZENS.
enum class CursorShape { SizeAll, Custom, SizeNESW, SizeNWSE, SizeWE, SizeNS };

struct ArrowKeys {
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
};

inline constexpr int32_t kHitMargin = 5;

struct Selection {
    Point start;
    Point end;
    Point lastCursor;  // exactly (0, 0) stops drag steps
    bool dragging = false;
    HitFlags hit;
    int32_t fixedWidth = 0;  // fixed size applies only when both are > 0
    int32_t fixedHeight = 0;
    int32_t ratioWidth = 0;  // aspect ratio applies only when both are > 0
    int32_t ratioHeight = 0;
};

// Hit test of the frame window rectangle `frame` against `cursor`. Sorts the
// corners first, so that start becomes the top-left and end the bottom-right
// corner. Left wins over right and top over bottom when both are in reach.
[[nodiscard]] HitFlags HitTest(Rect frame, Point& start, Point& end, Point cursor);

// The first rule that holds: inside, fixed size, NE/SW corner, NW/SE corner,
// vertical edge within the frame's rows, horizontal edge within its columns,
// anything else.
[[nodiscard]] CursorShape PickCursor(HitFlags hit, bool fixedSizeActive, Rect frame, Point cursor);

// On every mouse move before the drag step: with the frame shown, redo the hit
// test unless a drag is under way (a drag keeps what it started with); with
// the frame hidden, clear the flags. Returns the cursor to show.
[[nodiscard]] CursorShape TrackCursor(Selection& s, bool frameVisible, Rect frame, Point cursor);

[[nodiscard]] bool FixedSizeActive(const Selection& s);

// Empty selection just outside every monitor: (left - 1, top - 1).
void InitPoint(Selection& s, Rect virtualScreen);

// The rectangle saved at the last exit: start = pos, end = pos + size.
void RestoreArea(Selection& s, Point pos, int32_t width, int32_t height);

// Left button down. Returns true when a new rectangle starts (no hit flag):
// start = end = cursor, and the frame window should shrink to 0 x 0.
bool BeginDrag(Selection& s, Point cursor);

// Mouse move. Returns true when the selection changed and the frame must be
// redrawn in the dragging colour; false outside a drag or while the last
// cursor is exactly (0, 0).
bool DragTo(Selection& s, Point cursor);

// Left button up, with or without a drag under way: without a hit flag the
// end point follows the cursor; then the ratio rule. The frame is redrawn in
// the released colour afterwards.
void EndDrag(Selection& s, Point cursor);

// Keeps ratioWidth : ratioHeight; the width leads, except when only the top or
// bottom edge is dragged.
void ApplyRatio(Selection& s);

// end = start + fixed size, when a fixed size is active.
void ApplyFixedSize(Selection& s);

// Arrow keys held down move the selection by `step` pixels each (up, down,
// right, left in this order; combinations give diagonal steps). The size is
// kept and nothing holds the rectangle on the screen.
void MoveByKeys(Selection& s, ArrowKeys keys, int32_t step);

// Bounding box of the two corners.
[[nodiscard]] Rect FrameRect(const Selection& s);

// The bands a frame line of pen width `penWidth` covers inside `frame`: top, bottom, left, right. The line lies on
// the rectangle's border as a pen of that width draws it, so its outer half falls outside and is not shown: the top
// and left bands are (penWidth + 1) / 2 pixels wide, the bottom and right ones penWidth / 2 + 1, and never less
// than one pixel. Bands are clipped to the frame and overlap at the corners.
[[nodiscard]] std::array<Rect, 4> FrameEdges(Rect frame, int32_t penWidth);

// True when the corners share a row or a column: nothing to show.
[[nodiscard]] bool IsEmpty(const Selection& s);

// right - left and bottom - top, saturated to int32.
[[nodiscard]] int32_t RectWidth(Rect r);
[[nodiscard]] int32_t RectHeight(Rect r);

}  // namespace vistrel

/*
 * Computes the selection rectangle and its cursor from mouse and key input, without calling the
 * system. TrackCursor sets the hit flags on a mouse move, BeginDrag uses them to tell a new
 * rectangle from a grabbed one, and DragTo and EndDrag move the corners accordingly and apply the
 * ratio. The flags must therefore be current before the button goes down. During a drag the
 * corners may be in any order; FrameRect sorts them for display.
 */
#include "capture/overlay/selection_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace vistrel {
namespace {

constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kMax = std::numeric_limits<int32_t>::max();

int32_t Saturate(int64_t v) {
    return static_cast<int32_t>(std::clamp(v, kMin, kMax));
}

int32_t Add(int32_t a, int64_t b) {
    return Saturate(a + b);
}

// Moves both coordinates by d, clamped so that neither leaves the int32 range
// and their distance stays the same.
void ShiftBoth(int32_t& a, int32_t& b, int64_t d) {
    // The lower bound is at most 0 and the upper at least 0, so the clamp is valid. With the
    // larger coordinate 3 below kMax, a shift of 10 becomes 3 for both.
    d = std::clamp(d, kMin - std::min(a, b), kMax - std::max(a, b));
    a = static_cast<int32_t>(a + d);
    b = static_cast<int32_t>(b + d);
}

int64_t Distance(int32_t a, int32_t b) {
    return a < b ? int64_t{b} - a : int64_t{a} - b;
}

// trunc(length * (to / from)): the quotient first, in double precision.
int64_t Scaled(int64_t length, int32_t to, int32_t from) {
    // For a 16:9 ratio a width of 100 gives 100 * (9 / 16) = 56.25, so a height of 56.
    const double v = std::trunc(static_cast<double>(length) * (static_cast<double>(to) / from));
    // Clamped before the cast, since converting a double outside the int64 range is undefined. The
    // limit still lies beyond int32, so Add saturates as usual.
    return static_cast<int64_t>(std::clamp(v, -4.0 * kMax, 4.0 * kMax));
}

bool Within(int64_t low, int64_t v, int64_t high) {
    return low < v && v < high;
}

}  // namespace

HitFlags HitTest(Rect frame, Point& start, Point& end, Point cursor) {
    const int64_t x = cursor.x, y = cursor.y;
    HitFlags hit;
    // Strict comparisons: with left 100 and right 200, x is inside from 106 to 194, while 95 to
    // 105 counts as near the left edge. The two zones never share a pixel.
    hit.inside = Within(int64_t{frame.left} + kHitMargin, x, int64_t{frame.right} - kHitMargin) &&
                 Within(int64_t{frame.top} + kHitMargin, y, int64_t{frame.bottom} - kHitMargin);

    if (start.x > end.x) std::swap(start.x, end.x);
    if (start.y > end.y) std::swap(start.y, end.y);

    const auto near = [](int64_t edge, int64_t v) { return edge - kHitMargin <= v && v <= edge + kHitMargin; };
    const bool inRows = Within(int64_t{frame.top} - kHitMargin, y, int64_t{frame.bottom} + kHitMargin);
    const bool inColumns = Within(int64_t{frame.left} - kHitMargin, x, int64_t{frame.right} + kHitMargin);

    hit.left = inRows && near(start.x, x);
    hit.right = !hit.left && inRows && near(end.x, x);
    hit.top = inColumns && near(start.y, y);
    hit.bottom = !hit.top && inColumns && near(end.y, y);
    return hit;
}

CursorShape PickCursor(HitFlags hit, bool fixedSizeActive, Rect frame, Point cursor) {
    if (hit.inside) return CursorShape::SizeAll;
    if (fixedSizeActive) return CursorShape::Custom;
    if ((hit.right && hit.top) || (hit.left && hit.bottom)) return CursorShape::SizeNESW;
    if ((hit.right && hit.bottom) || (hit.left && hit.top)) return CursorShape::SizeNWSE;
    if ((hit.left || hit.right) && Within(frame.top, cursor.y, frame.bottom)) return CursorShape::SizeWE;
    if ((hit.top || hit.bottom) && Within(frame.left, cursor.x, frame.right)) return CursorShape::SizeNS;
    return CursorShape::Custom;
}

CursorShape TrackCursor(Selection& s, bool frameVisible, Rect frame, Point cursor) {
    if (!frameVisible) {
        s.hit = {};
    } else if (!s.dragging) {
        // Not repeated during a drag: HitTest sorts the corners, so an edge pulled past its
        // opposite would swap roles and the wrong corner would follow the cursor.
        s.hit = HitTest(frame, s.start, s.end, cursor);
    }
    return PickCursor(s.hit, FixedSizeActive(s), frame, cursor);
}

bool FixedSizeActive(const Selection& s) {
    return s.fixedWidth > 0 && s.fixedHeight > 0;
}

void InitPoint(Selection& s, Rect virtualScreen) {
    // A virtual screen starting at (-1920, 0) gives (-1921, -1). Equal corners make IsEmpty true.
    s.start = {Add(virtualScreen.left, -1), Add(virtualScreen.top, -1)};
    s.end = s.start;
}

void RestoreArea(Selection& s, Point pos, int32_t width, int32_t height) {
    s.start = pos;
    s.end = {Add(pos.x, width), Add(pos.y, height)};
    s.lastCursor = s.start;
    // Cleared so that a later ApplyFixedSize does not replace the restored size.
    s.fixedWidth = 0;
    s.fixedHeight = 0;
}

bool BeginDrag(Selection& s, Point cursor) {
    s.dragging = true;
    s.lastCursor = cursor;
    if (s.hit.any()) return false;
    s.start = cursor;
    s.end = cursor;
    return true;
}

bool DragTo(Selection& s, Point cursor) {
    if (s.lastCursor == Point{0, 0} || !s.dragging) return false;

    if (s.hit.inside) {
        // The move is relative to the previous step, so lastCursor has to be updated only after it
        // has been used.
        ShiftBoth(s.start.x, s.end.x, int64_t{cursor.x} - s.lastCursor.x);
        ShiftBoth(s.start.y, s.end.y, int64_t{cursor.y} - s.lastCursor.y);
    } else if (!s.hit.anyEdge()) {
        s.end = cursor;
    } else {
        if (s.hit.left) {
            s.start.x = cursor.x;
        } else if (s.hit.right) {
            s.end.x = cursor.x;
        }
        if (s.hit.top) {
            s.start.y = cursor.y;
        } else if (s.hit.bottom) {
            s.end.y = cursor.y;
        }
    }
    ApplyRatio(s);
    s.lastCursor = cursor;
    return true;
}

void EndDrag(Selection& s, Point cursor) {
    // With a part of the frame grabbed, the corners stay as the last DragTo left them.
    if (!s.hit.any()) s.end = cursor;
    ApplyRatio(s);
    s.dragging = false;
}

void ApplyRatio(Selection& s) {
    const int32_t w = s.ratioWidth, h = s.ratioHeight;
    if (w <= 0 || h <= 0) return;

    if (s.hit.left || s.hit.right) {
        const int64_t height = Scaled(Distance(s.start.x, s.end.x), h, w);
        // The upper corner stays and the lower one moves, whichever of start and end that is.
        if (s.start.y < s.end.y) {
            s.end.y = Add(s.start.y, height);
        } else {
            s.start.y = Add(s.end.y, height);
        }
    } else if (s.hit.top || s.hit.bottom) {
        const int64_t width = Scaled(Distance(s.start.y, s.end.y), w, h);
        if (s.start.x < s.end.x) {
            s.end.x = Add(s.start.x, width);
        } else {
            s.start.x = Add(s.end.x, width);
        }
    } else {
        const int64_t height = Scaled(Distance(s.start.x, s.end.x), h, w);
        // The start corner stays and the end keeps to the cursor's side of it: at 16:9, start
        // (100, 100) and end (260, 50) give height 90, so end.y becomes 10.
        s.end.y = Add(s.start.y, s.start.y <= s.end.y ? height : -height);
    }
}

void ApplyFixedSize(Selection& s) {
    if (!FixedSizeActive(s)) return;
    // Grows right and down from start, even if the end was dragged to the left of it or above it.
    s.end = {Add(s.start.x, s.fixedWidth), Add(s.start.y, s.fixedHeight)};
}

void MoveByKeys(Selection& s, ArrowKeys keys, int32_t step) {
    // The step is widened before negation, so the smallest int32 does not overflow.
    if (keys.up) ShiftBoth(s.start.y, s.end.y, -int64_t{step});
    if (keys.down) ShiftBoth(s.start.y, s.end.y, step);
    if (keys.right) ShiftBoth(s.start.x, s.end.x, step);
    if (keys.left) ShiftBoth(s.start.x, s.end.x, -int64_t{step});
}

Rect FrameRect(const Selection& s) {
    return {std::min(s.start.x, s.end.x), std::min(s.start.y, s.end.y), std::max(s.start.x, s.end.x),
            std::max(s.start.y, s.end.y)};
}

std::array<Rect, 4> FrameEdges(Rect frame, int32_t penWidth) {
    const int32_t pen = std::max(penWidth, 0);
    // Pen 3 gives lead 2 and trail 2, pen 4 gives 2 and 3, and pen 0 still gives 1 and 1.
    const int32_t lead = std::max(1, pen / 2 + pen % 2);
    const int32_t trail = pen / 2 + 1;
    const int32_t l = frame.left, t = frame.top, r = frame.right, b = frame.bottom;
    // For a frame 50 high at top 0 and pen 3, the top band covers rows 0 to 2 and the bottom one
    // 48 to 50, ends excluded. A frame without height gives bands without height.
    return {Rect{l, t, r, std::min(b, Add(t, lead))}, Rect{l, std::max(t, Add(b, -trail)), r, b},
            Rect{l, t, std::min(r, Add(l, lead)), b}, Rect{std::max(l, Add(r, -trail)), t, r, b}};
}

bool IsEmpty(const Selection& s) {
    return s.start.x == s.end.x || s.start.y == s.end.y;
}

int32_t RectWidth(Rect r) {
    // Widened first, because the distance between two int32 values may not fit in int32.
    return Saturate(int64_t{r.right} - r.left);
}
int32_t RectHeight(Rect r) {
    return Saturate(int64_t{r.bottom} - r.top);
}

}  // namespace vistrel

#include "capture/overlay/selection_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace vistrel {
namespace {

constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kMax = std::numeric_limits<int32_t>::max();

int32_t saturate(int64_t v) {
    return static_cast<int32_t>(std::clamp(v, kMin, kMax));
}

int32_t add(int32_t a, int64_t b) {
    return saturate(a + b);
}

// Moves both coordinates by d, clamped so that neither leaves the int32 range
// and their distance stays the same.
void shiftBoth(int32_t& a, int32_t& b, int64_t d) {
    d = std::clamp(d, kMin - std::min(a, b), kMax - std::max(a, b));
    a = static_cast<int32_t>(a + d);
    b = static_cast<int32_t>(b + d);
}

int64_t distance(int32_t a, int32_t b) {
    return a < b ? int64_t{b} - a : int64_t{a} - b;
}

// trunc(length * (to / from)): the quotient first, in double precision.
int64_t scaled(int64_t length, int32_t to, int32_t from) {
    const double v = std::trunc(static_cast<double>(length) * (static_cast<double>(to) / from));
    return static_cast<int64_t>(std::clamp(v, -4.0 * kMax, 4.0 * kMax));
}

bool within(int64_t low, int64_t v, int64_t high) {
    return low < v && v < high;
}

}  // namespace

HitFlags hitTest(Rect frame, Point& start, Point& end, Point cursor) {
    const int64_t x = cursor.x, y = cursor.y;
    HitFlags hit;
    hit.inside = within(int64_t{frame.left} + kHitMargin, x, int64_t{frame.right} - kHitMargin) &&
                 within(int64_t{frame.top} + kHitMargin, y, int64_t{frame.bottom} - kHitMargin);

    if (start.x > end.x) std::swap(start.x, end.x);
    if (start.y > end.y) std::swap(start.y, end.y);

    const auto near = [](int64_t edge, int64_t v) { return edge - kHitMargin <= v && v <= edge + kHitMargin; };
    const bool inRows = within(int64_t{frame.top} - kHitMargin, y, int64_t{frame.bottom} + kHitMargin);
    const bool inColumns = within(int64_t{frame.left} - kHitMargin, x, int64_t{frame.right} + kHitMargin);

    hit.left = inRows && near(start.x, x);
    hit.right = !hit.left && inRows && near(end.x, x);
    hit.top = inColumns && near(start.y, y);
    hit.bottom = !hit.top && inColumns && near(end.y, y);
    return hit;
}

CursorShape pickCursor(HitFlags hit, bool fixedSizeActive, Rect frame, Point cursor) {
    if (hit.inside) return CursorShape::SizeAll;
    if (fixedSizeActive) return CursorShape::Custom;
    if ((hit.right && hit.top) || (hit.left && hit.bottom)) return CursorShape::SizeNESW;
    if ((hit.right && hit.bottom) || (hit.left && hit.top)) return CursorShape::SizeNWSE;
    if ((hit.left || hit.right) && within(frame.top, cursor.y, frame.bottom)) return CursorShape::SizeWE;
    if ((hit.top || hit.bottom) && within(frame.left, cursor.x, frame.right)) return CursorShape::SizeNS;
    return CursorShape::Custom;
}

CursorShape trackCursor(Selection& s, bool frameVisible, Rect frame, Point cursor) {
    if (!frameVisible) {
        s.hit = {};
    } else if (!s.dragging) {
        s.hit = hitTest(frame, s.start, s.end, cursor);
    }
    return pickCursor(s.hit, fixedSizeActive(s), frame, cursor);
}

bool fixedSizeActive(const Selection& s) {
    return s.fixedWidth > 0 && s.fixedHeight > 0;
}

void initPoint(Selection& s, Rect virtualScreen) {
    s.start = {add(virtualScreen.left, -1), add(virtualScreen.top, -1)};
    s.end = s.start;
}

void restoreArea(Selection& s, Point pos, int32_t width, int32_t height) {
    s.start = pos;
    s.end = {add(pos.x, width), add(pos.y, height)};
    s.lastCursor = s.start;
    s.fixedWidth = 0;
    s.fixedHeight = 0;
}

bool beginDrag(Selection& s, Point cursor) {
    s.dragging = true;
    s.lastCursor = cursor;
    if (s.hit.any()) return false;
    s.start = cursor;
    s.end = cursor;
    return true;
}

bool dragTo(Selection& s, Point cursor) {
    if (s.lastCursor == Point{0, 0} || !s.dragging) return false;

    if (s.hit.inside) {
        shiftBoth(s.start.x, s.end.x, int64_t{cursor.x} - s.lastCursor.x);
        shiftBoth(s.start.y, s.end.y, int64_t{cursor.y} - s.lastCursor.y);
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
    applyRatio(s);
    s.lastCursor = cursor;
    return true;
}

void endDrag(Selection& s, Point cursor) {
    if (!s.hit.any()) s.end = cursor;
    applyRatio(s);
    s.dragging = false;
}

void applyRatio(Selection& s) {
    const int32_t w = s.ratioWidth, h = s.ratioHeight;
    if (w <= 0 || h <= 0) return;

    if (s.hit.left || s.hit.right) {
        const int64_t height = scaled(distance(s.start.x, s.end.x), h, w);
        if (s.start.y < s.end.y) {
            s.end.y = add(s.start.y, height);
        } else {
            s.start.y = add(s.end.y, height);
        }
    } else if (s.hit.top || s.hit.bottom) {
        const int64_t width = scaled(distance(s.start.y, s.end.y), w, h);
        if (s.start.x < s.end.x) {
            s.end.x = add(s.start.x, width);
        } else {
            s.start.x = add(s.end.x, width);
        }
    } else {
        const int64_t height = scaled(distance(s.start.x, s.end.x), h, w);
        s.end.y = add(s.start.y, s.start.y <= s.end.y ? height : -height);
    }
}

void applyFixedSize(Selection& s) {
    if (!fixedSizeActive(s)) return;
    s.end = {add(s.start.x, s.fixedWidth), add(s.start.y, s.fixedHeight)};
}

void moveByKeys(Selection& s, ArrowKeys keys, int32_t step) {
    if (keys.up) shiftBoth(s.start.y, s.end.y, -int64_t{step});
    if (keys.down) shiftBoth(s.start.y, s.end.y, step);
    if (keys.right) shiftBoth(s.start.x, s.end.x, step);
    if (keys.left) shiftBoth(s.start.x, s.end.x, -int64_t{step});
}

Rect frameRect(const Selection& s) {
    return {std::min(s.start.x, s.end.x), std::min(s.start.y, s.end.y), std::max(s.start.x, s.end.x),
            std::max(s.start.y, s.end.y)};
}

bool isEmpty(const Selection& s) {
    return s.start.x == s.end.x || s.start.y == s.end.y;
}

int32_t rectWidth(Rect r) {
    return saturate(int64_t{r.right} - r.left);
}
int32_t rectHeight(Rect r) {
    return saturate(int64_t{r.bottom} - r.top);
}

}  // namespace vistrel

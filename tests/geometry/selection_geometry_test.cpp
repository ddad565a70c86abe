/*
 * Checks the selection's geometry by replaying mouse and key events and by calling its functions
 * on hand-set states. Overlay keeps a Selection next to the frame rectangle last drawn, because
 * hit testing on a move reads that rectangle and leaves its flags in the Selection for the press
 * and drag that follow. A sequence therefore starts with a draw and puts a Move before each Press.
 * The scenario table compares only the final corners, visibility and drag state, while the later
 * tests look at hit flags, cursor shapes, frame edges and arithmetic at the int32 limits.
 */
#include "capture/overlay/selection_geometry.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <vector>

namespace vistrel {

// The three stream operators stand outside the unnamed namespace because GoogleTest finds them by
// argument-dependent lookup, which searches the namespace of the printed type. Inside it they
// would not be found, and a failed comparison would print raw bytes.
std::ostream& operator<<(std::ostream& os, Point p) {
    return os << '(' << p.x << ", " << p.y << ')';
}
std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << '(' << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ')';
}

// Prints the names of the set flags and a closing full stop, so that a value without flags still
// shows as "." and a top left corner as "top left .".
std::ostream& operator<<(std::ostream& os, const HitFlags& h) {
    return os << (h.top ? "top " : "") << (h.bottom ? "bottom " : "") << (h.left ? "left " : "")
              << (h.right ? "right " : "") << (h.inside ? "inside " : "") << '.';
}

namespace {

constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();

// Plays the part of the overlay and area windows the way the window code
// drives the selection: the frame window follows the selection and hides
// when it is empty.
struct Overlay {
    // Carries the corners, hit flags, last cursor and drag state from one event to the next.
    Selection s;
    bool frameVisible = false;
    // The rectangle of the last drawing. draw() leaves it as it was when the selection is empty,
    // so it means something only together with frameVisible.
    Rect frameWindow;
    CursorShape cursor = CursorShape::Custom;

    // The fixed size has to be applied before the test for emptiness. With start and end both at
    // (1000, 1000) and a fixed size of 300 x 200, the end becomes (1300, 1200) and the frame
    // shows; in the other order it would stay hidden.
    void draw() {
        ApplyFixedSize(s);
        frameVisible = !IsEmpty(s);
        if (frameVisible) frameWindow = FrameRect(s);
    }
    // The cursor is tracked against the frame as it was before this move, and only then does the
    // drag change the selection. DragTo returns false when no drag is under way, so a plain move
    // updates flags and cursor without a redraw.
    void Move(Point p) {
        cursor = TrackCursor(s, frameVisible, frameWindow, p);
        if (DragTo(s, p)) draw();
    }
    // BeginDrag gets no frame and works from the hit flags that the last Move left in the
    // selection. When it returns true the frame shrinks to its top left corner with no width or
    // height; draw() then replaces that with the new frame, unless the selection is empty.
    void Press(Point p) {
        if (BeginDrag(s, p)) frameWindow = {frameWindow.left, frameWindow.top, frameWindow.left, frameWindow.top};
        draw();
    }
    // The release point counts as a last step of the drag: after a press at (0, 0) the move to
    // (50, 50) is ignored, yet a release at (60, 70) sets the end there. Hence the redraw
    // afterwards.
    void Release(Point p) {
        EndDrag(s, p);
        draw();
    }
    // Moves the frame along without draw(), so a key step neither applies the fixed size again nor
    // changes whether the frame is visible.
    void Keys(ArrowKeys k, int32_t step) {
        MoveByKeys(s, k, step);
        frameWindow = FrameRect(s);
    }
};

// One record for all four kinds of event: the mouse kinds use p, and Keys uses arrows and step.
// The defaults let the mouse helpers leave the last two out.
struct Event {
    enum Kind { Move, Press, Release, Keys } kind;
    Point p;
    ArrowKeys arrows{};
    int32_t step = 0;
};
// These helpers share their names with the enumerators of Event::Kind. That works because the
// enumerators are scoped in Event and are written Event::Move.
Event Move(int32_t x, int32_t y) {
    return {Event::Move, {x, y}};
}
Event Press(int32_t x, int32_t y) {
    return {Event::Press, {x, y}};
}
Event Release(int32_t x, int32_t y) {
    return {Event::Release, {x, y}};
}
Event Keys(ArrowKeys k, int32_t step) {
    return {Event::Keys, {}, k, step};
}

// The rows below fill this by position, so a field added or moved here shifts the meaning of each
// row. A ratio or fixed size of 0, 0 stands for free resizing.
struct Scenario {
    const char* name;
    Point start, end;  // selection before the events (drawn at once)
    int32_t ratioW, ratioH, fixedW, fixedH;
    std::vector<Event> events;
    Point wantStart, wantEnd;
    bool wantVisible;
};

TEST(SelectionGeometry, MouseAndKeyScenarios) {
    // A grabbed edge goes to the cursor itself, without the offset of the press: pressed at 95 and
    // moved to 80, the edge ends at 80, not 85. A whole selection moves by the distance travelled,
    // so (106, 106) to (116, 126) adds (10, 20). With ratio 4:3 a width of 101 gives 75.75, cut to
    // 75, and a bottom edge at height 31 gives 41.33, cut to 41. A dragged left edge leaves a
    // width of 80 and so a height of 60.
    const Scenario scenarios[] = {
        {"click without moving empties the selection",
         {10, 10},
         {50, 50},
         0,
         0,
         0,
         0,
         {Move(200, 200), Press(200, 200), Release(200, 200)},
         {200, 200},
         {200, 200},
         false},
        {"drag up-left, corners sorted on the next plain move",
         {-1, -1},
         {-1, -1},
         0,
         0,
         0,
         0,
         {Move(100, 100), Press(100, 100), Move(70, 70), Move(50, 40), Release(50, 40), Move(300, 300)},
         {50, 40},
         {100, 100},
         true},
        {"5 pixels left of the left edge grabs it",
         {100, 100},
         {200, 200},
         0,
         0,
         0,
         0,
         {Move(95, 150), Press(95, 150), Move(80, 150), Release(80, 150)},
         {80, 100},
         {200, 200},
         true},
        {"6 pixels left of the left edge starts a new rectangle",
         {100, 100},
         {200, 200},
         0,
         0,
         0,
         0,
         {Move(94, 150), Press(94, 150), Move(80, 160), Release(80, 160)},
         {94, 150},
         {80, 160},
         true},
        {"6 pixels inside moves the whole selection",
         {100, 100},
         {200, 200},
         0,
         0,
         0,
         0,
         {Move(106, 106), Press(106, 106), Move(116, 126), Release(116, 126)},
         {110, 120},
         {210, 220},
         true},
        {"8 pixels wide: both edges in reach, the left one moves",
         {100, 100},
         {108, 200},
         0,
         0,
         0,
         0,
         {Move(104, 150), Press(104, 150), Move(90, 150), Release(90, 150)},
         {90, 100},
         {108, 200},
         true},
        {"ratio 4:3, new drag 101 wide down-right",
         {-1, -1},
         {-1, -1},
         4,
         3,
         0,
         0,
         {Move(100, 100), Press(100, 100), Move(201, 150), Release(201, 150)},
         {100, 100},
         {201, 175},
         true},
        {"ratio 4:3, new drag 101 wide up-left",
         {-1, -1},
         {-1, -1},
         4,
         3,
         0,
         0,
         {Move(100, 100), Press(100, 100), Move(-1, 20), Release(-1, 20)},
         {100, 100},
         {-1, 25},
         true},
        {"ratio 3:13 takes the quotient first (27 * 4.333.. truncates to 116)",
         {-1, -1},
         {-1, -1},
         3,
         13,
         0,
         0,
         {Move(0, 10), Press(0, 10), Release(27, 500)},
         {0, 10},
         {27, 126},
         true},
        {"ratio 4:3, bottom edge to height 31: width 41 from the left edge",
         {100, 100},
         {200, 200},
         4,
         3,
         0,
         0,
         {Move(150, 200), Press(150, 200), Move(150, 131), Release(150, 131)},
         {100, 100},
         {141, 131},
         true},
        {"ratio 4:3, left edge: the width leads",
         {100, 100},
         {200, 175},
         4,
         3,
         0,
         0,
         {Move(100, 150), Press(100, 150), Move(120, 150), Release(120, 150)},
         {120, 100},
         {200, 160},
         true},
        {"fixed 300x200: a press away from the frame places the frame",
         {1000, 1000},
         {1000, 1000},
         0,
         0,
         300,
         200,
         {Move(10, 20), Press(10, 20), Move(40, 40), Release(40, 40)},
         {10, 20},
         {310, 220},
         true},
        {"fixed 300x200: dragging the right edge changes nothing",
         {10, 20},
         {310, 220},
         0,
         0,
         300,
         200,
         {Move(310, 100), Press(310, 100), Move(400, 100), Release(400, 100)},
         {10, 20},
         {310, 220},
         true},
        {"fixed 300x200: dragging the bottom edge changes nothing",
         {10, 20},
         {310, 220},
         0,
         0,
         300,
         200,
         {Move(100, 220), Press(100, 220), Move(100, 300), Release(100, 300)},
         {10, 20},
         {310, 220},
         true},
        {"fixed 300x200: dragging the left edge moves the frame",
         {10, 20},
         {310, 220},
         0,
         0,
         300,
         200,
         {Move(10, 100), Press(10, 100), Move(50, 100), Release(50, 100)},
         {50, 20},
         {350, 220},
         true},
        {"fixed 300x200: dragging the top edge moves the frame",
         {10, 20},
         {310, 220},
         0,
         0,
         300,
         200,
         {Move(100, 20), Press(100, 20), Move(100, 5), Release(100, 5)},
         {10, 5},
         {310, 205},
         true},
        {"KeyDown 10, left arrow, beyond the screen's left end",
         {0, 0},
         {50, 50},
         0,
         0,
         0,
         0,
         {Keys({.left = true}, 10)},
         {-10, 0},
         {40, 50},
         true},
        {"up and right held together step diagonally",
         {0, 0},
         {50, 50},
         0,
         0,
         0,
         0,
         {Keys({.up = true, .right = true}, 3), Keys({.up = true, .right = true}, 3)},
         {6, -6},
         {56, 44},
         true},
        {"press at (0, 0): steps ignored, release sets the end",
         {-1, -1},
         {-1, -1},
         0,
         0,
         0,
         0,
         {Move(0, 0), Press(0, 0), Move(50, 50), Release(60, 70)},
         {0, 0},
         {60, 70},
         true},
    };

    for (const Scenario& sc : scenarios) {
        SCOPED_TRACE(sc.name);
        Overlay o;
        o.s.start = sc.start;
        o.s.end = sc.end;
        // The same state that RestoreArea leaves behind, with the last cursor on the start corner.
        o.s.lastCursor = sc.start;
        o.s.ratioWidth = sc.ratioW;
        o.s.ratioHeight = sc.ratioH;
        o.s.fixedWidth = sc.fixedW;
        o.s.fixedHeight = sc.fixedH;
        // Without this first drawing the frame would count as hidden, the first Move would clear
        // the hit flags, and the scenarios that grab an edge could not do so.
        o.draw();
        for (const Event& e : sc.events) {
            switch (e.kind) {
                case Event::Move: o.Move(e.p); break;
                case Event::Press: o.Press(e.p); break;
                case Event::Release: o.Release(e.p); break;
                case Event::Keys: o.Keys(e.arrows, e.step); break;
            }
        }
        EXPECT_EQ(o.s.start, sc.wantStart);
        EXPECT_EQ(o.s.end, sc.wantEnd);
        EXPECT_EQ(o.frameVisible, sc.wantVisible);
        // Holds for the key scenarios as well, which do not begin a drag.
        EXPECT_FALSE(o.s.dragging);
    }
}

// The hit flags are chosen before the press and frozen for the length of the drag, even when the
// cursor reaches a place that would give other flags.
TEST(SelectionGeometry, DragKeepsItsHitFlagsAndRedrawsOnlyWhileDragging) {
    Overlay o;
    o.s.start = {100, 100};
    o.s.end = {200, 200};
    o.draw();
    o.Move({200, 150});
    ASSERT_TRUE(o.s.hit.right);
    // Called directly, since Overlay::Move would hide the returned value. The right edge is hit
    // here, but nothing has been pressed yet.
    EXPECT_FALSE(DragTo(o.s, {300, 300})) << "no drag under way";

    o.Press({200, 150});
    o.Move({150, 150});  // would be inside, but the drag goes on resizing
    EXPECT_TRUE(o.s.hit.right);
    EXPECT_FALSE(o.s.hit.inside);
    // Only x follows the cursor, because the right edge alone is held; y stays at 200 although the
    // cursor is at 150.
    EXPECT_EQ(o.s.end, (Point{150, 200}));
    EXPECT_EQ(o.cursor, CursorShape::SizeWE);
}

// An edge is hit up to and including 5 pixels away on either side, and inside begins at 6. Along
// the edge the reach ends one pixel earlier: (96, 96) hits the top left corner, while (95, 95)
// hits nothing.
TEST(SelectionGeometry, HitTestMarginsAndPrecedence) {
    const Rect frame{100, 100, 200, 200};
    struct Case {
        Point cursor;
        HitFlags want;
    } cases[] = {
        {{95, 150}, {.left = true}},
        {{94, 150}, {}},
        {{205, 150}, {.right = true}},
        {{206, 150}, {}},
        {{150, 95}, {.top = true}},
        {{150, 205}, {.bottom = true}},
        {{106, 106}, {.inside = true}},
        {{194, 194}, {.inside = true}},
        {{105, 150}, {.left = true}},  // 5 inside: on the edge, not inside
        {{150, 195}, {.bottom = true}},
        {{96, 96}, {.top = true, .left = true}},
        {{95, 95}, {}},  // the reach along the other axis is strict
        {{204, 204}, {.bottom = true, .right = true}},
        {{95, 205}, {}},
        {{150, 150}, {.inside = true}},
        {{500, 500}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cursor " << c.cursor);
        // Fresh corners for each case, because HitTest takes them by reference and may swap them.
        Point start{100, 100}, end{200, 200};
        EXPECT_EQ(HitTest(frame, start, end, c.cursor), c.want);
    }

    // Corners are sorted first; left wins over right, top over bottom.
    Point start{108, 108}, end{100, 100};
    // The frame is 8 pixels wide and high, so its centre (104, 104) lies 4 pixels from all four
    // edges and the precedence alone decides.
    EXPECT_EQ(HitTest({100, 100, 108, 108}, start, end, {104, 104}), (HitFlags{.top = true, .left = true}));
    EXPECT_EQ(start, (Point{100, 100}));
    EXPECT_EQ(end, (Point{108, 108}));
}

// With a fixed size only moving the whole selection gets a shape of its own; an edge shows the
// custom cursor. Without one, a single edge needs the cursor strictly between the two ends of that
// edge, so a left edge hit at y = 100, the top of the frame, falls back to Custom.
TEST(SelectionGeometry, CursorChoice) {
    const Rect r{100, 100, 200, 200};
    struct Case {
        HitFlags hit;
        bool fixed;
        Point cursor;
        CursorShape want;
    } cases[] = {
        {{.inside = true}, true, {150, 150}, CursorShape::SizeAll},
        {{.left = true}, true, {100, 150}, CursorShape::Custom},
        {{.top = true, .right = true}, false, {200, 100}, CursorShape::SizeNESW},
        {{.bottom = true, .left = true}, false, {100, 200}, CursorShape::SizeNESW},
        {{.bottom = true, .right = true}, false, {200, 200}, CursorShape::SizeNWSE},
        {{.top = true, .left = true}, false, {100, 100}, CursorShape::SizeNWSE},
        {{.left = true}, false, {100, 150}, CursorShape::SizeWE},
        {{.right = true}, false, {200, 150}, CursorShape::SizeWE},
        {{.left = true}, false, {100, 100}, CursorShape::Custom},  // rows are strict
        {{.top = true}, false, {150, 100}, CursorShape::SizeNS},
        {{.bottom = true}, false, {150, 200}, CursorShape::SizeNS},
        {{.bottom = true}, false, {200, 200}, CursorShape::Custom},
        {{}, false, {150, 150}, CursorShape::Custom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cursor " << c.cursor << " fixed " << c.fixed);
        EXPECT_EQ(PickCursor(c.hit, c.fixed, r, c.cursor), c.want);
    }

    Selection s;
    s.start = {100, 100};
    s.end = {200, 200};
    // A stale flag, set by hand to show that tracking with a hidden frame removes it. Left in
    // place, it would let the next press grab an edge that cannot be seen.
    s.hit.left = true;
    EXPECT_EQ(TrackCursor(s, false, r, {100, 150}), CursorShape::Custom);
    EXPECT_FALSE(s.hit.any()) << "a hidden frame clears the flags";
}

TEST(SelectionGeometry, InitPointRestoreAndFrame) {
    Selection s;
    // The start lies one pixel beyond the top left of the given area: -1920 becomes -1921 and -200
    // becomes -201. The end is the same point, so there is no selection yet.
    InitPoint(s, {-1920, -200, 1920, 1080});
    EXPECT_EQ(s.start, (Point{-1921, -201}));
    EXPECT_EQ(s.end, s.start);
    EXPECT_TRUE(IsEmpty(s));

    RestoreArea(s, {-50, 20}, 300, 200);
    EXPECT_EQ(FrameRect(s), (Rect{-50, 20, 250, 220}));
    EXPECT_EQ(s.lastCursor, (Point{-50, 20}));

    // The start is still (-50, 20), so the height is 70 but the width 0, and one of the two is
    // enough to count as empty.
    s.end = {-50, 90};
    EXPECT_TRUE(IsEmpty(s)) << "a shared column is empty";
}

// The frame's edges cover what GDI's Rectangle draws inside the rectangle with a pen of that width (widths measured
// on a 40 x 30 bitmap under Wine): no line where the old single frame window showed none, none thicker.
TEST(SelectionGeometry, FrameEdgesCoverWhatThePenDraws) {
    struct Case {
        int32_t pen;
        int32_t lead;   // top and left bands
        int32_t trail;  // bottom and right bands
    };
    // From pen 1 up the bands follow integer division: lead is (pen + 1) / 2 and trail is pen / 2
    // + 1, so pen 4 gives 2 and 3. Widths of 0 and below are drawn like 1.
    for (const Case c : {Case{0, 1, 1}, {1, 1, 1}, {2, 1, 2}, {3, 2, 2}, {4, 2, 3}, {7, 4, 4}, {-3, 1, 1}}) {
        SCOPED_TRACE(c.pen);
        // The order of the result is top, bottom, left, right, which is why far[3] below is the
        // right band. The bands run the full length of their sides and overlap in the corners.
        const auto [top, bottom, left, right] = FrameEdges({-40, 10, 0, 40}, c.pen);
        EXPECT_EQ(top, (Rect{-40, 10, 0, 10 + c.lead}));
        EXPECT_EQ(bottom, (Rect{-40, 40 - c.trail, 0, 40}));
        EXPECT_EQ(left, (Rect{-40, 10, -40 + c.lead, 40}));
        EXPECT_EQ(right, (Rect{-c.trail, 10, 0, 40}));
    }
    // A frame narrower than its line is filled, never overdrawn.
    for (const Rect& edge : FrameEdges({5, 5, 7, 6}, 10)) EXPECT_EQ(edge, (Rect{5, 5, 7, 6}));
    // At the int32 limits the bands saturate instead of wrapping round.
    const auto far = FrameEdges({kIntMax - 3, kIntMin, kIntMax, kIntMin + 2}, kIntMax);
    // The rectangle is 3 x 2 pixels in a corner of the int32 range, and the pen is far wider, so
    // each band is cut down to the whole rectangle.
    EXPECT_EQ(far[0], (Rect{kIntMax - 3, kIntMin, kIntMax, kIntMin + 2}));
    EXPECT_EQ(far[3], (Rect{kIntMax - 3, kIntMin, kIntMax, kIntMin + 2}));
}

// Values from a hand-edited settings file or coordinates near the int32
// limits must neither overflow (the sanitizer build aborts on it) nor change
// the size of the selection when it is moved.
TEST(SelectionGeometry, ExtremeValuesSaturate) {
    Selection s;
    // Both sums leave the range, x above and y below, and stop at the limits. Of the requested
    // width only the 10 pixels up to kIntMax remain.
    RestoreArea(s, {kIntMax - 10, kIntMin + 10}, kIntMax, -kIntMax);
    EXPECT_EQ(s.end, (Point{kIntMax, kIntMin}));
    EXPECT_EQ(RectWidth(FrameRect(s)), 10);

    // One pixel beyond the corner does not exist here, so the start stays on it.
    InitPoint(s, {kIntMin, kIntMin, 0, 0});
    EXPECT_EQ(s.start, (Point{kIntMin, kIntMin}));

    s.start = {kIntMax - 100, kIntMin + 100};
    s.end = {kIntMax - 50, kIntMin + 150};
    // The shift is shortened, not the selection: x can go only 50 further and y only 100 up, and
    // the 50 x 50 size is kept.
    MoveByKeys(s, {.up = true, .right = true}, kIntMax);
    EXPECT_EQ(s.end, (Point{kIntMax, kIntMin + 50}));
    EXPECT_EQ(s.start, (Point{kIntMax - 50, kIntMin}));
    // Negating kIntMin has no int32 result, so this step also tests the reversal itself. The
    // selection already touches both limits and stays where it is.
    MoveByKeys(s, {.down = true, .left = true}, kIntMin);  // a negative step reverses
    EXPECT_EQ(s.end, (Point{kIntMax, kIntMin + 50}));

    s.start = {kIntMin, 0};
    s.end = {kIntMax, 10};
    // The true width is 4294967295, which does not fit an int32 and is reported as kIntMax.
    EXPECT_EQ(RectWidth(FrameRect(s)), kIntMax);
    s.ratioWidth = 1;
    s.ratioHeight = kIntMax;
    // With no flags the width leads and the height is worked out from it; with the top flag below,
    // the height leads and the width follows. Both products run far past the range.
    s.hit = {};
    ApplyRatio(s);
    EXPECT_EQ(s.end.y, kIntMax);
    s.ratioWidth = kIntMax;
    s.ratioHeight = 1;
    s.hit = {.top = true};
    ApplyRatio(s);
    EXPECT_EQ(s.end.x, kIntMax);

    s = {};
    s.start = {kIntMax - 1, 0};
    s.fixedWidth = kIntMax;
    s.fixedHeight = kIntMax;
    ApplyFixedSize(s);
    EXPECT_EQ(s.end, (Point{kIntMax, kIntMax}));

    s = {};
    s.start = {-10, -10};
    s.end = {10, 10};
    s.hit.inside = true;
    s.dragging = true;
    // The cursor travels 4294967295 pixels, more than an int32 difference can hold. The selection
    // stops with its end at the limit and keeps its size of 20 x 20.
    s.lastCursor = {kIntMin, kIntMin};
    EXPECT_TRUE(DragTo(s, {kIntMax, kIntMax}));
    EXPECT_EQ(s.end, (Point{kIntMax, kIntMax}));
    EXPECT_EQ(s.start, (Point{kIntMax - 20, kIntMax - 20}));

    Point start{kIntMin, kIntMin}, end{kIntMax, kIntMax};
    // Adding the 5 pixel reach to an edge at the limit must not wrap round, or the edge under the
    // cursor would be missed.
    EXPECT_TRUE(HitTest({kIntMin, kIntMin, kIntMax, kIntMax}, start, end, {kIntMin, 0}).left);
    EXPECT_TRUE(HitTest({kIntMin, kIntMin, kIntMax, kIntMax}, start, end, {0, kIntMax}).bottom);
}

}  // namespace
}  // namespace vistrel

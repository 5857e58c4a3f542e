#pragma once
// Where a second window opens so that it hides as little as possible of the
// main one: beside it when the screen has room, otherwise where it covers
// the least of what must stay in sight (the grid). Plain rectangles in screen
// pixels, so that the rule is the same for every front end and testable
// without a screen.

namespace led {

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int right() const { return x + width; } // one past the last column
    int bottom() const { return y + height; }
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

struct ScreenPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// The area two rectangles share, 0 when they do not meet.
long long overlapArea(const ScreenRect& a, const ScreenRect& b);

// The top-left corner for a window of width × height (its frame included):
// - right of mainFrame, gap pixels away, top edges level, when it fits on
//   screen (the available area) there; else left of it;
// - otherwise, of the places that keep it on the screen (beside, above and
//   below the main window, the screen's corners), the first that covers the
//   least of keepVisible.
// Vertically it is moved into the screen where it would stick out; a window
// larger than the screen keeps its top-left corner on it.
ScreenPoint placeBeside(const ScreenRect& screen, const ScreenRect& mainFrame, const ScreenRect& keepVisible,
                        int width, int height, int gap);

} // namespace led

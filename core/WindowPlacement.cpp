/*
 * Tries the two places beside the main window first and takes one only if the window fits there
 * unmoved. Failing that, it moves a fixed list of candidates onto the screen and compares how much
 * of the area to keep visible each would hide. Right and bottom edges are exclusive throughout, so
 * rectangles that merely touch share no area.
 */
#include "core/WindowPlacement.h"

#include <algorithm>
#include <array>

namespace led {

namespace {

// value moved into [low, high], the low end winning when the range is empty
// (a window larger than the screen).
int clampedInto(int value, int low, int high) { return std::max(low, std::min(value, high)); }

ScreenPoint keptOnScreen(ScreenPoint corner, const ScreenRect& screen, int width, int height)
{
    return {clampedInto(corner.x, screen.x, screen.right() - width),
            clampedInto(corner.y, screen.y, screen.bottom() - height)};
}

bool fitsOnScreen(ScreenPoint corner, const ScreenRect& screen, int width, int height)
{
    return corner.x >= screen.x && corner.y >= screen.y && corner.x + width <= screen.right() &&
           corner.y + height <= screen.bottom();
}

} // namespace

long long overlapArea(const ScreenRect& a, const ScreenRect& b)
{
    // Negative when the rectangles lie apart. Both sides are tested below, because two negative
    // ones would multiply to a positive area.
    const long long width = std::min(a.right(), b.right()) - std::max(a.x, b.x);
    const long long height = std::min(a.bottom(), b.bottom()) - std::max(a.y, b.y);
    return width > 0 && height > 0 ? width * height : 0;
}

ScreenPoint placeBeside(const ScreenRect& screen, const ScreenRect& mainFrame, const ScreenRect& keepVisible,
                        int width, int height, int gap)
{
    // Both side places share this height, already moved into the screen, so normally only the
    // horizontal room decides whether they fit.
    const int level = clampedInto(mainFrame.y, screen.y, screen.bottom() - height);
    const ScreenPoint right{mainFrame.right() + gap, level};
    const ScreenPoint left{mainFrame.x - gap - width, level};
    if (fitsOnScreen(right, screen, width, height)) return right;
    if (fitsOnScreen(left, screen, width, height)) return left;

    // The order matters, since an earlier candidate wins a tie.
    const std::array candidates = {
        right,
        left,
        ScreenPoint{mainFrame.x, mainFrame.bottom() + gap},
        ScreenPoint{mainFrame.x, mainFrame.y - gap - height},
        ScreenPoint{screen.right() - width, screen.y},
        ScreenPoint{screen.x, screen.y},
        ScreenPoint{screen.right() - width, screen.bottom() - height},
        ScreenPoint{screen.x, screen.bottom() - height},
    };
    ScreenPoint best{};
    // -1 means no candidate has been measured yet, as a real area is never negative.
    long long leastCovered = -1;
    for (ScreenPoint candidate : candidates) {
        // Moved first and measured afterwards: on a screen 1000 wide starting at 0, a 300-wide
        // window meant for x = 910 is measured at x = 700, where it may cover the main window.
        const ScreenPoint onScreen = keptOnScreen(candidate, screen, width, height);
        const long long covered = overlapArea({onScreen.x, onScreen.y, width, height}, keepVisible);
        // The strict comparison keeps the earlier of two equal candidates.
        if (leastCovered < 0 || covered < leastCovered) {
            best = onScreen;
            leastCovered = covered;
        }
    }
    return best;
}

} // namespace led

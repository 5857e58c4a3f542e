#pragma once
// The cells a drag of the pointer passes over between two of its positions:
// a pointer that moves fast reports positions cells apart, and the stroke
// still has to light every cell between them.

#include "core/pattern/LedPattern.h"

#include <vector>

namespace led {

// A grid position; it may lie outside the grid (column outside 0 … 39, row
// outside 0 … 6), where a pointer that left the grid is.
struct GridPoint {
    int column = 0;
    int row = 0;
    friend bool operator==(const GridPoint&, const GridPoint&) = default;
};

bool isInGrid(GridPoint point);

// Every position on the straight line from one point to the other, both
// included, in order (Bresenham's line: a diagonal step where the line runs
// diagonally, so no corner is filled in).
std::vector<GridPoint> lineBetween(GridPoint from, GridPoint to);

// pattern with the cells of lineBetween(from, to) that lie in the grid set
// to lit.
LedPattern withLine(const LedPattern& pattern, GridPoint from, GridPoint to, bool lit);

} // namespace led

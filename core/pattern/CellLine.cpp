/*
 * Traces an integer line between two grid points and paints it into a copy of a pattern, skipping
 * the points outside the grid.
 */
#include "core/pattern/CellLine.h"

#include <cstdlib>

namespace led {

bool isInGrid(GridPoint point)
{
    return point.column >= 0 && point.column < kColumnCount && point.row >= 0 && point.row < kRowCount;
}

std::vector<GridPoint> lineBetween(GridPoint from, GridPoint to)
{
    const int dx = std::abs(to.column - from.column);
    const int dy = -std::abs(to.row - from.row);
    const int stepColumn = from.column < to.column ? 1 : -1;
    const int stepRow = from.row < to.row ? 1 : -1;
    int error = dx + dy;
    std::vector<GridPoint> points;
    GridPoint point = from;
    for (;;) {
        points.push_back(point);
        if (point == to) break;
        // Both tests use this value, so one pass can step column and row together. From (0,0) to
        // (2,1), error starts at 1: doubled is 2 and both move, then 4 moves only the column.
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            point.column += stepColumn;
        }
        if (doubled <= dx) {
            error += dx;
            point.row += stepRow;
        }
    }
    return points;
}

LedPattern withLine(const LedPattern& pattern, GridPoint from, GridPoint to, bool lit)
{
    LedPattern result = pattern;
    for (const GridPoint point : lineBetween(from, to)) {
        if (isInGrid(point)) result.setLit(cellAt(point.column, point.row), lit);
    }
    return result;
}

} // namespace led

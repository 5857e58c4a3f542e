/*
 * Builds each edited pattern cell by cell into a fresh one. The shifts and mirrors share one loop,
 * remapped, and differ only in the function that names the source cell for each target cell.
 * Inverting and combining walk the cell numbers directly, as there the position does not change.
 */
#include "core/pattern/PatternOperations.h"

namespace led {

namespace {

bool isInGrid(int column, int row) { return column >= 0 && column < kColumnCount && row >= 0 && row < kRowCount; }

// The pattern whose cell (column, row) is the cell of pattern that
// sourceOf(column, row) names; a source outside the grid gives a dark cell.
template <typename SourceOf>
LedPattern remapped(const LedPattern& pattern, SourceOf sourceOf)
{
    LedPattern result;
    for (int column = 0; column < kColumnCount; ++column) {
        for (int row = 0; row < kRowCount; ++row) {
            const auto [fromColumn, fromRow] = sourceOf(column, row);
            // The check has to come before cellAt: row 7 of column 0 would give number 8, which is
            // the top cell of column 1 and not an error.
            if (isInGrid(fromColumn, fromRow)) result.setLit(cellAt(column, row), pattern.isLit(cellAt(fromColumn, fromRow)));
        }
    }
    return result;
}

struct Cell {
    int column;
    int row;
};

} // namespace

LedPattern clearedPattern() { return {}; }

LedPattern invertedPattern(const LedPattern& pattern)
{
    LedPattern result;
    for (int k = 1; k <= kCellCount; ++k) result.setLit(k, !pattern.isLit(k));
    return result;
}

LedPattern shiftedLeft(const LedPattern& pattern)
{
    // Moving left means reading from the right: column 0 takes column 1, and column 39 asks for
    // column 40, which is outside and so stays dark.
    return remapped(pattern, [](int column, int row) { return Cell{column + 1, row}; });
}

LedPattern shiftedRight(const LedPattern& pattern)
{
    return remapped(pattern, [](int column, int row) { return Cell{column - 1, row}; });
}

LedPattern shiftedUp(const LedPattern& pattern)
{
    return remapped(pattern, [](int column, int row) { return Cell{column, row + 1}; });
}

LedPattern shiftedDown(const LedPattern& pattern)
{
    return remapped(pattern, [](int column, int row) { return Cell{column, row - 1}; });
}

LedPattern mirroredLeftRight(const LedPattern& pattern)
{
    return remapped(pattern, [](int column, int row) { return Cell{kColumnCount - 1 - column, row}; });
}

LedPattern flippedTopBottom(const LedPattern& pattern)
{
    return remapped(pattern, [](int column, int row) { return Cell{column, kRowCount - 1 - row}; });
}

LedPattern litInEither(const LedPattern& first, const LedPattern& second)
{
    LedPattern result;
    for (int k = 1; k <= kCellCount; ++k) result.setLit(k, first.isLit(k) || second.isLit(k));
    return result;
}

int usedWidth(const LedPattern& pattern)
{
    int first = -1;
    int last = -1;
    for (int k = 1; k <= kCellCount; ++k) {
        if (!pattern.isLit(k)) continue;
        // Numbers run column by column, so the first lit cell lies in the leftmost used column and
        // the last in the rightmost. Lit cells 8 and 15 give columns 1 and 2, a width of 2.
        if (first < 0) first = columnOfCell(k);
        last = columnOfCell(k);
    }
    return first < 0 ? 0 : last - first + 1;
}

} // namespace led

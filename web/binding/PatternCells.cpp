/*
 * Converts between the page's string of cells and the core's pattern; both directions visit the
 * cells in the same order, so a converted pattern survives the way back.
 */
#include "web/binding/PatternCells.h"

#include "core/pattern/PatternText.h"

#include <stdexcept>

namespace web {

led::LedPattern patternOf(std::string_view cells)
{
    // Must come before the loop, which indexes the string without checking its bounds.
    if (cells.size() != led::kCellCount) throw std::invalid_argument("a pattern has 280 cells");
    led::LedPattern pattern;
    for (int k = 1; k <= led::kCellCount; ++k) {
        const char cell = cells[static_cast<std::size_t>(k - 1)];
        if (cell != led::kLitCellChar && cell != led::kDarkCellChar) throw std::invalid_argument("a cell is '#' or '.'");
        pattern.setLit(k, cell == led::kLitCellChar);
    }
    return pattern;
}

std::string cellsOf(const led::LedPattern& pattern)
{
    std::string cells;
    for (int k = 1; k <= led::kCellCount; ++k) cells += pattern.isLit(k) ? led::kLitCellChar : led::kDarkCellChar;
    return cells;
}

} // namespace web

/*
 * Gives the page the core's grid operations as functions from cell strings to a cell string. Each
 * edit converts the text with patternOf, applies one core function and converts back with cellsOf,
 * so no drawing is kept between calls here.
 */
#include "web/binding/Drawing.h"

#include "web/binding/Results.h"

#include "core/pattern/CellDescriptionText.h"
#include "core/pattern/CellLine.h"
#include "core/pattern/PatternOperations.h"

#include <stdexcept>

namespace web {

std::string cellDescription(int k) { return led::cellDescription(k, kLanguage); }

std::string editedPattern(const std::string& operation, const std::string& cells)
{
    // Converted before the operation is looked at, so the cells are read even for "clear", which
    // makes no use of them.
    const led::LedPattern pattern = web::patternOf(cells);
    if (operation == "clear") return web::cellsOf(led::clearedPattern());
    if (operation == "invert") return web::cellsOf(led::invertedPattern(pattern));
    if (operation == "shiftLeft") return web::cellsOf(led::shiftedLeft(pattern));
    if (operation == "shiftRight") return web::cellsOf(led::shiftedRight(pattern));
    if (operation == "shiftUp") return web::cellsOf(led::shiftedUp(pattern));
    if (operation == "shiftDown") return web::cellsOf(led::shiftedDown(pattern));
    if (operation == "mirror") return web::cellsOf(led::mirroredLeftRight(pattern));
    if (operation == "flip") return web::cellsOf(led::flippedTopBottom(pattern));
    // Names are compared exactly, so "Clear" ends here as an unknown name does.
    throw std::invalid_argument("no pattern operation " + operation);
}

std::string addedPattern(const std::string& cells, const std::string& added)
{
    return web::cellsOf(led::litInEither(web::patternOf(cells), web::patternOf(added)));
}

std::string strokeLine(const std::string& cells, int fromColumn, int fromRow, int toColumn, int toRow, bool lit)
{
    // Each braced pair is a grid point, column first and row second.
    return web::cellsOf(led::withLine(web::patternOf(cells), {fromColumn, fromRow}, {toColumn, toRow}, lit));
}

} // namespace web

#pragma once
// The drawing as drawing.js and grid.js hold it: its cells described as
// the window describes them, the core's operations on the whole grid, a
// stroke's line, and the undo history.

#include "web/binding/PatternCells.h"

#include "core/pattern/PatternHistory.h"

#include <string>

namespace web {

// Cell k (1 ... 280) described as the window describes it to a screen
// reader: its number, column, row and port bit.
std::string cellDescription(int k);

// cells after the grid operation named as the page names it ("clear",
// "invert", "shiftLeft", "shiftRight", "shiftUp", "shiftDown", "mirror",
// "flip"); throws std::invalid_argument for any other name.
std::string editedPattern(const std::string& operation, const std::string& cells);

// The grid with added's lit cells lit as well, as "add to the marked cells"
// puts text or a picture over a drawing.
std::string addedPattern(const std::string& cells, const std::string& added);

// cells with every cell of a stroke's line from one grid point to another
// (either may lie outside the grid) set to lit.
std::string strokeLine(const std::string& cells, int fromColumn, int fromRow, int toColumn, int toRow, bool lit);

// The drawing's undo history (PatternHistory) as the page holds patterns.
class History {
public:
    explicit History(const std::string& cells) : history_(web::patternOf(cells)) {}
    std::string current() const { return web::cellsOf(history_.current()); }
    bool apply(const std::string& cells) { return history_.apply(web::patternOf(cells)); }
    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }
    void undo() { history_.undo(); }
    void redo() { history_.redo(); }

private:
    led::PatternHistory history_;
};

} // namespace web

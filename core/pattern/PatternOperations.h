#pragma once
// Edits of a whole pattern, as a pattern editor offers them. Each returns a
// new pattern and leaves its argument alone, so that a front end can keep
// the old one for undo.

#include "core/pattern/LedPattern.h"

namespace led {

// Every cell dark.
LedPattern clearedPattern();
// Lit cells dark and dark cells lit.
LedPattern invertedPattern(const LedPattern& pattern);

// Moved by one cell. Cells moved past the edge are dropped; the column or row
// that comes in is dark.
LedPattern shiftedLeft(const LedPattern& pattern);
LedPattern shiftedRight(const LedPattern& pattern);
LedPattern shiftedUp(const LedPattern& pattern);
LedPattern shiftedDown(const LedPattern& pattern);

// The first column becomes the last and so on.
LedPattern mirroredLeftRight(const LedPattern& pattern);
// The top row becomes the bottom row and so on.
LedPattern flippedTopBottom(const LedPattern& pattern);

// A cell is lit when it is lit in either pattern.
LedPattern litInEither(const LedPattern& first, const LedPattern& second);

// The columns from the first to the last column holding a lit cell, both
// counted; 0 when every cell is dark.
int usedWidth(const LedPattern& pattern);

} // namespace led

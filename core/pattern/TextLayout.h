#pragma once
// Text laid out on the grid in the dot font: glyph after glyph, left to
// right, with one dark column between neighbouring glyphs, each glyph's top
// dot in the top row.

#include "core/pattern/LedPattern.h"

#include <string>
#include <string_view>
#include <vector>

namespace led {

struct TextLayout {
    // The dots of the text that fall into the grid; every other cell dark.
    LedPattern pattern;
    // The text's width in columns, the gaps between glyphs counted, whether
    // or not it fits.
    int neededColumns = 0;
    // How many of those columns lie past the grid's last column.
    int clippedColumns = 0;
    // The characters not shown whole, from the first one cut off to the end
    // of the text (UTF-8); empty when the text fits.
    std::string clippedText;
    // The characters drawn as the placeholder glyph, each once, in the order
    // of the text, as readableCharacter names them.
    std::vector<std::string> unknownCharacters;
};

// text (UTF-8) from column startColumn (0 = leftmost). A character without a
// glyph, a malformed byte among them, is drawn as placeholderGlyph(). Throws
// std::out_of_range for a start column outside the grid.
TextLayout renderText(std::string_view text, int startColumn);

} // namespace led

#pragma once
// A dot font for the grid: one glyph per character, seven dots high (the
// height of the bar) and at most five wide. Letters and digits are five
// wide; space and most punctuation are narrower, so that a line of text
// wastes no columns. The glyphs are drawn as text art in DotFont.cpp.
//
// The font covers the digits, Latin A-Z and a-z, Cyrillic А-Я, а-я, Ё and ё,
// space and . , : ; ! ? - + = / ( ) ' " % °.

#include "core/pattern/LedPattern.h"

#include <cstdint>
#include <string>
#include <vector>

namespace led {

inline constexpr int kGlyphHeight = kRowCount;
inline constexpr int kWidestGlyph = 5;

struct Glyph {
    // Left to right; bit r of a column is the dot in row r (0 = top).
    std::vector<std::uint8_t> columns;

    int width() const { return static_cast<int>(columns.size()); }
    bool isLit(int column, int row) const { return (columns.at(static_cast<std::size_t>(column)) >> row) & 1U; }
};

// The glyph of a character (a Unicode code point), or nullptr when the font
// has none.
const Glyph* findGlyph(char32_t character);

// Drawn in place of a character the font lacks: an empty box, five wide.
const Glyph& placeholderGlyph();

// Every character the font draws, in the order they are drawn in the source.
std::u32string fontCharacters();

} // namespace led

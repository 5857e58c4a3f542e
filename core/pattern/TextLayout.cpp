/*
 * Sets a text in the dot font by moving one column counter from glyph to glyph and drawing the
 * dots that fall into the grid. The counter keeps running past the edge, so the full width and the
 * overflow come out of the same pass.
 */
#include "core/pattern/TextLayout.h"

#include "core/pattern/DotFont.h"
#include "core/Utf8Characters.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

namespace led {

namespace {

// Dark columns between neighbouring glyphs.
constexpr int kGlyphGap = 1;

void drawGlyph(const Glyph& glyph, int firstColumn, LedPattern& pattern)
{
    for (int column = 0; column < glyph.width() && firstColumn + column < kColumnCount; ++column) {
        for (int row = 0; row < kGlyphHeight; ++row) {
            if (glyph.isLit(column, row)) pattern.setLit(cellAt(firstColumn + column, row), true);
        }
    }
}

// Each name once, in the order first seen; the set keeps the time linear in
// the length of the text, however many different characters it holds.
void noteUnknown(const Utf8Character& character, std::vector<std::string>& unknown,
                 std::unordered_set<std::string>& seen)
{
    std::string name = readableCharacter(character);
    if (seen.insert(name).second) unknown.push_back(std::move(name));
}

} // namespace

TextLayout renderText(std::string_view text, int startColumn)
{
    if (startColumn < 0 || startColumn >= kColumnCount) {
        throw std::out_of_range("start column " + std::to_string(startColumn) + " outside the grid");
    }
    TextLayout layout;
    std::unordered_set<std::string> seenUnknown;
    int column = startColumn;
    bool first = true;
    for (const Utf8Character& character : utf8Characters(text)) {
        const Glyph* glyph = findGlyph(character.codePoint);
        if (!glyph) {
            noteUnknown(character, layout.unknownCharacters, seenUnknown);
            glyph = &placeholderGlyph();
        }
        // The gap goes before each glyph but the first, so none trails: three glyphs 5 wide need 5
        // + 1 + 5 + 1 + 5 = 17 columns.
        if (!first) column += kGlyphGap;
        first = false;
        const bool fits = column + glyph->width() <= kColumnCount;
        if (!fits && layout.clippedText.empty()) {
            // The pointer difference is the character's byte offset, which holds because its bytes
            // lie within text itself.
            layout.clippedText = std::string(text.substr(static_cast<std::size_t>(character.bytes.data() - text.data())));
        }
        if (column < kColumnCount) drawGlyph(*glyph, column, layout.pattern);
        column += glyph->width();
    }
    layout.neededColumns = column - startColumn;
    // With 40 columns, a glyph 5 wide started at column 38 moves the counter to 43: 5 columns
    // needed, 3 clipped.
    layout.clippedColumns = std::max(0, column - kColumnCount);
    return layout;
}

} // namespace led

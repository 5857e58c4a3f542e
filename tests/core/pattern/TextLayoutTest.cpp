/*
 * Checks the dot font and the layout that draws text with it on the 40 × 7 grid. The font tests
 * compare the glyphs with a fixed list of characters and with one another. The layout tests
 * rebuild the expected pattern glyph by glyph with the helpers below, then compare it and the
 * reported widths and leftover characters with what renderText returns. Because those patterns
 * come from the same font, a second set of cases compares whole words with art written out in the
 * test.
 */
#include "core/pattern/DotFont.h"
#include "core/pattern/PatternText.h"
#include "core/pattern/TextLayout.h"
#include "core/Utf8Characters.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using led::Glyph;
using led::LedPattern;
using led::renderText;
using led::TextLayout;

namespace {

// Every character the font promises.
const std::string kDigits = "0123456789";
const std::string kLatin = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// Each of these letters takes two bytes in UTF-8, so the lists are compared by code point and not
// by string length.
const std::string kCyrillic = "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя";
const std::string kPunctuation = " .,:;!?-+=/()'\"%°";

// Decodes the text first, because a loop over its bytes would split every character outside ASCII.
std::u32string codePointsOf(const std::string& text)
{
    std::u32string codePoints;
    for (const led::Utf8Character& character : led::utf8Characters(text)) codePoints += character.codePoint;
    return codePoints;
}

// Throws when the font has no such glyph, so the test fails with a message instead of following a
// null pointer.
const Glyph& glyph(char32_t character)
{
    const Glyph* found = led::findGlyph(character);
    if (!found) throw std::logic_error("no glyph");
    return *found;
}

// The glyph drawn with its left column at column, as the only lit cells.
LedPattern glyphAt(const Glyph& glyph, int column, LedPattern pattern = {})
{
    // Stops at the right edge, so a glyph that runs past it is cut just as the layout should cut
    // it. Cells are only ever lit here, which lets calls be chained: each one adds its glyph to
    // the pattern passed in.
    for (int x = 0; x < glyph.width() && column + x < led::kColumnCount; ++x) {
        for (int row = 0; row < led::kRowCount; ++row) {
            if (glyph.isLit(x, row)) pattern.setLit(led::cellAt(column + x, row), true);
        }
    }
    return pattern;
}

bool columnIsDark(const LedPattern& pattern, int column)
{
    for (int row = 0; row < led::kRowCount; ++row) {
        if (pattern.isLit(led::cellAt(column, row))) return false;
    }
    return true;
}

TEST(DotFont, DrawsEveryCharacterOfItsListAndNoOther)
{
    const std::u32string promised = codePointsOf(kDigits + kLatin + kCyrillic + kPunctuation);
    for (char32_t character : promised) EXPECT_NE(led::findGlyph(character), nullptr) << "U+" << std::hex << static_cast<unsigned>(character);
    const std::u32string drawn = led::fontCharacters();
    // Comparing sets ignores order and finds both missing and extra characters, but hides repeats.
    // The size check after it finds those, provided the promised lists hold no character twice.
    EXPECT_EQ(std::set<char32_t>(drawn.begin(), drawn.end()), std::set<char32_t>(promised.begin(), promised.end()));
    EXPECT_EQ(drawn.size(), promised.size()) << "a character drawn twice";
}

TEST(DotFont, LettersAndDigitsAreFiveWideAndEveryGlyphShowsSomething)
{
    for (char32_t character : codePointsOf(kDigits + kLatin + kCyrillic)) {
        EXPECT_EQ(glyph(character).width(), led::kWidestGlyph) << "U+" << std::hex << static_cast<unsigned>(character);
    }
    for (char32_t character : led::fontCharacters()) {
        const Glyph& drawn = glyph(character);
        EXPECT_GE(drawn.width(), 1);
        EXPECT_LE(drawn.width(), led::kWidestGlyph);
        // A glyph without a single dot leaves the pattern equal to an empty one. Only the space
        // may do so.
        const bool anyDot = glyphAt(drawn, 0) != LedPattern{};
        EXPECT_EQ(anyDot, character != U' ') << "U+" << std::hex << static_cast<unsigned>(character);
    }
}

TEST(DotFont, LettersOfOneAlphabetDiffer)
{
    // Digits are checked together with Latin, so 0 and O must differ. Cyrillic is checked apart,
    // since letters such as А and A may share one shape across the alphabets.
    for (const std::string& alphabet : {kDigits + kLatin, kCyrillic}) {
        std::set<std::vector<std::uint8_t>> seen;
        for (char32_t character : codePointsOf(alphabet)) {
            EXPECT_TRUE(seen.insert(glyph(character).columns).second) << "U+" << std::hex << static_cast<unsigned>(character);
        }
    }
}

TEST(DotFont, PlaceholderIsAFiveWideBoxUnlikeAnyGlyph)
{
    const Glyph& box = led::placeholderGlyph();
    // The first six characters of the text are columns 0 to 5 of the top row: five lit cells, then
    // a dark one.
    EXPECT_EQ(patternText(glyphAt(box, 0)).substr(0, 6), "#####.");
    EXPECT_EQ(box.width(), led::kWidestGlyph);
    for (char32_t character : led::fontCharacters()) EXPECT_NE(glyph(character).columns, box.columns);
}

// H takes columns 3 to 7, i 9 to 13 and the one-column ! column 15, which leaves 8 and 14 dark.
// The needed width counts neither the start column nor a gap after the last glyph.
TEST(TextLayout, DrawsGlyphsFromTheStartColumnWithOneDarkColumnBetween)
{
    const TextLayout layout = renderText("Hi!", 3);
    LedPattern expected = glyphAt(glyph(U'H'), 3);
    expected = glyphAt(glyph(U'i'), 9, expected);
    expected = glyphAt(glyph(U'!'), 15, expected);
    EXPECT_EQ(layout.pattern, expected);
    EXPECT_EQ(layout.neededColumns, 5 + 1 + 5 + 1 + 1);
    EXPECT_EQ(layout.clippedColumns, 0);
    EXPECT_EQ(layout.clippedText, "");
    EXPECT_TRUE(layout.unknownCharacters.empty());
    EXPECT_TRUE(columnIsDark(layout.pattern, 8));
    EXPECT_TRUE(columnIsDark(layout.pattern, 14));
}

TEST(TextLayout, SpaceIsThreeDarkColumnsBetweenTheGaps)
{
    const TextLayout layout = renderText("I I", 0);
    EXPECT_EQ(layout.pattern, glyphAt(glyph(U'I'), 10, glyphAt(glyph(U'I'), 0)));
    EXPECT_EQ(layout.neededColumns, 15);
}

TEST(TextLayout, CyrillicWordFitsAndMatchesItsGlyphs)
{
    const TextLayout layout = renderText("Ёжик", 0);
    LedPattern expected;
    int column = 0;
    for (char32_t character : std::u32string(U"Ёжик")) {
        expected = glyphAt(glyph(character), column, expected);
        // A fixed step of 6 works because every letter is five wide; four letters and three gaps
        // make 23 columns.
        column += 6;
    }
    EXPECT_EQ(layout.pattern, expected);
    EXPECT_EQ(layout.neededColumns, 23);
}

// The needed columns do not depend on the start column. The clipped ones are start plus needed
// minus 40, or 0 if that is negative: 6 + 35 - 40 = 1. The clipped text holds each character that
// is not wholly visible, so one cut partway is listed too.
struct ClipCase {
    const char* name;
    std::string text;
    int startColumn;
    int neededColumns;
    int clippedColumns;
    std::string clippedText;
};

class TextClipping : public testing::TestWithParam<ClipCase> {};

TEST_P(TextClipping, ReportsWhatDidNotFitAndDrawsWhatDoes)
{
    const ClipCase& c = GetParam();
    const TextLayout layout = renderText(c.text, c.startColumn);
    EXPECT_EQ(layout.neededColumns, c.neededColumns);
    EXPECT_EQ(layout.clippedColumns, c.clippedColumns);
    EXPECT_EQ(layout.clippedText, c.clippedText);
    // What is drawn is the text as if the grid were wider, cut at its edge.
    LedPattern expected;
    // Walks the text separately from the layout: each glyph, or the box where the font has none,
    // moves the column on by its own width and one gap. The column keeps growing past the edge.
    int column = c.startColumn;
    for (const led::Utf8Character& character : led::utf8Characters(c.text)) {
        const Glyph* found = led::findGlyph(character.codePoint);
        const Glyph& drawn = found ? *found : led::placeholderGlyph();
        if (column < led::kColumnCount) expected = glyphAt(drawn, column, expected);
        column += drawn.width() + 1;
    }
    EXPECT_EQ(layout.pattern, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextClipping,
    testing::Values(
        // Six letters of 5 and five gaps: 35 columns, fits from column 5 exactly.
        ClipCase{"FillsTheGridExactly", "ABCDEF", 5, 35, 0, ""},
        ClipCase{"OneColumnTooMany", "ABCDEF", 6, 35, 1, "F"},
        ClipCase{"LastGlyphHalfShown", "IIIIIII", 0, 41, 1, "I"},
        // H E L L O (29) space (3) W O R L D: O starts at column 40.
        ClipCase{"WholeWordsBeyondTheEdge", "HELLO WORLD", 0, 63, 23, "ORLD"},
        ClipCase{"LastColumnOnly", "ЖЖ", 39, 11, 10, "ЖЖ"},
        ClipCase{"Empty", "", 0, 0, 0, ""},
        ClipCase{"NarrowGlyphsFitAtTheEdge", "..", 37, 3, 0, ""}),
    [](const testing::TestParamInfo<ClipCase>& info) { return std::string(info.param.name); });

// Words as a reader should see them on the grid, drawn by hand: a wrongly
// drawn letter, a letter in another's place or a shifted row shows here.
struct DrawnWord {
    const char* name;
    std::string text;
    int startColumn;
    // Seven lines of 40 characters, each ended by a newline, with # for a lit cell and . for a
    // dark one.
    std::string art;
};

class DrawnWords : public testing::TestWithParam<DrawnWord> {};

TEST_P(DrawnWords, LookAsDrawnByHand)
{
    const DrawnWord& word = GetParam();
    // The expected art does not come from the font, so a wrongly drawn glyph cannot appear on both
    // sides and go unnoticed.
    EXPECT_EQ(patternText(renderText(word.text, word.startColumn).pattern), word.art);
}

// To check a case by eye, add up the widths: in "Quiz Jg" the letters start at columns 0, 6, 12
// and 18, the space covers 24 to 26, and J and g start at 28 and 34.
INSTANTIATE_TEST_SUITE_P(
    Words, DrawnWords,
    testing::Values(
        // Q with its tail, u, i and z without ascenders, a space, J, g.
        DrawnWord{"LatinUpperAndLowerCase", "Quiz Jg", 0,
                  ".###..........#...............###.......\n"
                  "#...#..........................#...####.\n"
                  "#...#.#...#..##...#####........#..#...#.\n"
                  "#...#.#...#...#......#.........#..#...#.\n"
                  "#.#.#.#...#...#.....#..........#...####.\n"
                  "#..#..#..##...#....#........#..#......#.\n"
                  ".##.#..##.#..###..#####......##....###..\n"},
        // The dots of Ё and the breve of Й in the top row.
        DrawnWord{"CyrillicWithYoAndShortI", "Ёж Йод", 0,
                  ".#.#.............#.#....................\n"
                  "#####.............#.....................\n"
                  "#.....#.#.#.....#...#..###....##........\n"
                  "####...###......#..##.#...#..#.#........\n"
                  "#.......#.......#.#.#.#...#..#.#........\n"
                  "#......###......##..#.#...#.#####.......\n"
                  "#####.#.#.#.....#...#..###..#...#.......\n"},
        // The zero's slash runs from bottom left to top right.
        DrawnWord{"Digits", "2048", 0,
                  ".###...###.....#...###..................\n"
                  "#...#.#...#...##..#...#.................\n"
                  "....#.#..##..#.#..#...#.................\n"
                  "...#..#.#.#.#..#...###..................\n"
                  "..#...##..#.#####.#...#.................\n"
                  ".#....#...#....#..#...#.................\n"
                  "#####..###.....#...###..................\n"},
        // Narrow signs: the degree sign three wide, the comma two, the
        // brackets three; one dark column before them.
        DrawnWord{"PunctuationWithDegreeSign", "+7°,(%)?", 1,
                  ".......#####..#.......#.##....#....###..\n"
                  "...#.......#.#.#.....#..##..#..#..#...#.\n"
                  "...#......#...#.....#......#....#.....#.\n"
                  ".#####...#..........#.....#.....#....#..\n"
                  "...#....#...........#....#......#...#...\n"
                  "...#....#.........#..#..#..##..#........\n"
                  "........#........#....#....##.#.....#...\n"},
        // Only the left three columns of Й fit; Ж lies wholly past the edge.
        DrawnWord{"CutAtTheRightEdge", "ЙЖ", 37,
                  "......................................#.\n"
                  ".......................................#\n"
                  ".....................................#..\n"
                  ".....................................#..\n"
                  ".....................................#.#\n"
                  ".....................................##.\n"
                  ".....................................#..\n"}),
    [](const testing::TestParamInfo<DrawnWord>& info) { return std::string(info.param.name); });

// The line break starts no new line and the stray byte 0xFF is not dropped: each takes a box like
// Ω. Five glyphs and four gaps make 29 columns. Names come in order of first appearance, with the
// code point for the line break and the byte's value for the stray byte.
TEST(TextLayout, CharactersWithoutGlyphsAreBoxesNamedOnceEach)
{
    const TextLayout layout = renderText("aΩ\n\xFFΩ", 0);
    EXPECT_EQ(layout.unknownCharacters, (std::vector<std::string>{"Ω", "U+000A", "\\xFF"}));
    LedPattern expected = glyphAt(glyph(U'a'), 0);
    for (int column : {6, 12, 18, 24}) expected = glyphAt(led::placeholderGlyph(), column, expected);
    EXPECT_EQ(layout.pattern, expected);
    EXPECT_EQ(layout.neededColumns, 29);
}

TEST(TextLayout, RefusesAStartColumnOutsideTheGrid)
{
    EXPECT_THROW(renderText("A", -1), std::out_of_range);
    EXPECT_THROW(renderText("A", 40), std::out_of_range);
    // The last column is a valid start although only one column of A fits there; the rest counts
    // as clipped and is not an error.
    EXPECT_NO_THROW(renderText("A", 39));
}

} // namespace

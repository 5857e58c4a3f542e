/*
 * Turns the dot art below into per-column bit masks and answers character lookups from them. The
 * Font constructor splits a heading and its art rows into words, gathers the words that share a
 * position into one glyph, and has glyphOf check and encode them. The finished table sits in a
 * function-local static that findGlyph and fontCharacters share, while the placeholder has a
 * static of its own. A fault in the art therefore surfaces as std::logic_error from the call that
 * first needs the glyphs.
 */
#include "core/pattern/DotFont.h"

#include "core/Utf8Characters.h"

#include <array>
#include <map>
#include <stdexcept>
#include <string_view>

namespace led {

namespace {

// One row of glyphs as text art: a heading that names the characters, then
// their seven rows of dots, top first; "#" is a lit dot, "." a dark one.
// Glyphs and the names in the heading are separated by spaces, and each name
// stands above its glyph. "space" names the space character.
struct GlyphRow {
    // Names are paired with glyphs by their order, not by their text column, so the padding
    // between them only serves the reader and may vary.
    std::string_view heading;
    // Each string is one dot row across all glyphs of the group. If an entry were left out, the
    // last view would be empty, yield no words and fail the count check in Font.
    std::array<std::string_view, kGlyphHeight> art;
};

// A space cannot stand for itself in a heading, because wordsOf treats it as a separator, so it
// goes by this word.
constexpr std::string_view kSpaceName = "space";

// clang-format off
constexpr GlyphRow kGlyphRows[] = {
    {"0      1      2      3      4      5      6      7      8      9", {
     ".###.  ..#..  .###.  #####  ...#.  #####  ..##.  #####  .###.  .###.",
     "#...#  .##..  #...#  ...#.  ..##.  #....  .#...  ....#  #...#  #...#",
     "#..##  ..#..  ....#  ..#..  .#.#.  ####.  #....  ...#.  #...#  #...#",
     "#.#.#  ..#..  ...#.  ...#.  #..#.  ....#  ####.  ..#..  .###.  .####",
     "##..#  ..#..  ..#..  ....#  #####  ....#  #...#  .#...  #...#  ....#",
     "#...#  ..#..  .#...  #...#  ...#.  #...#  #...#  .#...  #...#  ...#.",
     ".###.  .###.  #####  .###.  ...#.  .###.  .###.  .#...  .###.  .##..",
    }},
    {"A      B      C      D      E      F      G      H      I      J", {
     ".###.  ####.  .###.  ###..  #####  #####  .###.  #...#  .###.  ..###",
     "#...#  #...#  #...#  #..#.  #....  #....  #...#  #...#  ..#..  ...#.",
     "#...#  #...#  #....  #...#  #....  #....  #....  #...#  ..#..  ...#.",
     "#...#  ####.  #....  #...#  ####.  ####.  #.###  #####  ..#..  ...#.",
     "#####  #...#  #....  #...#  #....  #....  #...#  #...#  ..#..  ...#.",
     "#...#  #...#  #...#  #..#.  #....  #....  #...#  #...#  ..#..  #..#.",
     "#...#  ####.  .###.  ###..  #####  #....  .####  #...#  .###.  .##..",
    }},
    {"K      L      M      N      O      P      Q      R      S      T", {
     "#...#  #....  #...#  #...#  .###.  ####.  .###.  ####.  .####  #####",
     "#..#.  #....  ##.##  #...#  #...#  #...#  #...#  #...#  #....  ..#..",
     "#.#..  #....  #.#.#  ##..#  #...#  #...#  #...#  #...#  #....  ..#..",
     "##...  #....  #.#.#  #.#.#  #...#  ####.  #...#  ####.  .###.  ..#..",
     "#.#..  #....  #...#  #..##  #...#  #....  #.#.#  #.#..  ....#  ..#..",
     "#..#.  #....  #...#  #...#  #...#  #....  #..#.  #..#.  ....#  ..#..",
     "#...#  #####  #...#  #...#  .###.  #....  .##.#  #...#  ####.  ..#..",
    }},
    {"U      V      W      X      Y      Z", {
     "#...#  #...#  #...#  #...#  #...#  #####",
     "#...#  #...#  #...#  #...#  #...#  ....#",
     "#...#  #...#  #...#  .#.#.  #...#  ...#.",
     "#...#  #...#  #.#.#  ..#..  .#.#.  ..#..",
     "#...#  #...#  #.#.#  .#.#.  ..#..  .#...",
     "#...#  .#.#.  #.#.#  #...#  ..#..  #....",
     ".###.  ..#..  .#.#.  #...#  ..#..  #####",
    }},
    {"a      b      c      d      e      f      g      h      i      j", {
     ".....  #....  .....  ....#  .....  ..##.  .....  #....  ..#..  ...#.",
     ".....  #....  .....  ....#  .....  .#..#  .####  #....  .....  .....",
     ".###.  #.##.  .###.  .##.#  .###.  .#...  #...#  #.##.  .##..  ..##.",
     "....#  ##..#  #....  #..##  #...#  ###..  #...#  ##..#  ..#..  ...#.",
     ".####  #...#  #....  #...#  #####  .#...  .####  #...#  ..#..  ...#.",
     "#...#  #...#  #...#  #...#  #....  .#...  ....#  #...#  ..#..  #..#.",
     ".####  ####.  .###.  .####  .###.  .#...  .###.  #...#  .###.  .##..",
    }},
    {"k      l      m      n      o      p      q      r      s      t", {
     "#....  .##..  .....  .....  .....  .....  .....  .....  .....  .#...",
     "#....  ..#..  .....  .....  .....  .....  .....  .....  .....  .#...",
     "#..#.  ..#..  ##.#.  #.##.  .###.  ####.  .####  #.##.  .###.  ###..",
     "#.#..  ..#..  #.#.#  ##..#  #...#  #...#  #...#  ##..#  #....  .#...",
     "##...  ..#..  #.#.#  #...#  #...#  ####.  .####  #....  .###.  .#...",
     "#.#..  ..#..  #...#  #...#  #...#  #....  ....#  #....  ....#  .#..#",
     "#..#.  .###.  #...#  #...#  .###.  #....  ....#  #....  ####.  ..##.",
    }},
    {"u      v      w      x      y      z", {
     ".....  .....  .....  .....  .....  .....",
     ".....  .....  .....  .....  .....  .....",
     "#...#  #...#  #...#  #...#  #...#  #####",
     "#...#  #...#  #...#  .#.#.  #...#  ...#.",
     "#...#  #...#  #.#.#  ..#..  .####  ..#..",
     "#..##  .#.#.  #.#.#  .#.#.  ....#  .#...",
     ".##.#  ..#..  .#.#.  #...#  .###.  #####",
    }},
    {"А      Б      В      Г      Д      Е      Ё      Ж      З      И      Й", {
     ".###.  #####  ####.  #####  ..##.  #####  .#.#.  #.#.#  .###.  #...#  .#.#.",
     "#...#  #....  #...#  #....  .#.#.  #....  #####  #.#.#  #...#  #...#  ..#..",
     "#...#  #....  #...#  #....  .#.#.  #....  #....  .###.  ....#  #..##  #...#",
     "#...#  ####.  ####.  #....  .#.#.  ####.  ####.  ..#..  ..##.  #.#.#  #..##",
     "#####  #...#  #...#  #....  .#.#.  #....  #....  .###.  ....#  ##..#  #.#.#",
     "#...#  #...#  #...#  #....  #####  #....  #....  #.#.#  #...#  #...#  ##..#",
     "#...#  ####.  ####.  #....  #...#  #####  #####  #.#.#  .###.  #...#  #...#",
    }},
    {"К      Л      М      Н      О      П      Р      С      Т      У      Ф", {
     "#...#  ..###  #...#  #...#  .###.  #####  ####.  .###.  #####  #...#  ..#..",
     "#..#.  .#..#  ##.##  #...#  #...#  #...#  #...#  #...#  ..#..  #...#  .###.",
     "#.#..  .#..#  #.#.#  #...#  #...#  #...#  #...#  #....  ..#..  #...#  #.#.#",
     "##...  .#..#  #.#.#  #####  #...#  #...#  ####.  #....  ..#..  .####  #.#.#",
     "#.#..  .#..#  #...#  #...#  #...#  #...#  #....  #....  ..#..  ....#  .###.",
     "#..#.  .#..#  #...#  #...#  #...#  #...#  #....  #...#  ..#..  #...#  ..#..",
     "#...#  #...#  #...#  #...#  .###.  #...#  #....  .###.  ..#..  .###.  ..#..",
    }},
    {"Х      Ц      Ч      Ш      Щ      Ъ      Ы      Ь      Э      Ю      Я", {
     "#...#  #..#.  #...#  #.#.#  #.#.#  ##...  #...#  #....  .###.  #..#.  .####",
     "#...#  #..#.  #...#  #.#.#  #.#.#  .#...  #...#  #....  #...#  #.#.#  #...#",
     ".#.#.  #..#.  #...#  #.#.#  #.#.#  .#...  #...#  #....  ....#  #.#.#  #...#",
     "..#..  #..#.  .####  #.#.#  #.#.#  .###.  ##..#  ####.  ..###  ###.#  .####",
     ".#.#.  #..#.  ....#  #.#.#  #.#.#  .#..#  #.#.#  #...#  ....#  #.#.#  ..#.#",
     "#...#  #####  ....#  #.#.#  #####  .#..#  #.#.#  #...#  #...#  #.#.#  .#..#",
     "#...#  ....#  ....#  #####  ....#  .###.  ##..#  ####.  .###.  #..#.  #...#",
    }},
    {"а      б      в      г      д      е      ё      ж      з      и      й", {
     ".....  ..##.  .....  .....  .....  .....  .#.#.  .....  .....  .....  .....",
     ".....  .#...  .....  .....  .....  .....  .....  .....  .....  .....  .#.#.",
     ".###.  #....  ####.  #####  ..##.  .###.  .###.  #.#.#  .###.  #...#  ..#..",
     "....#  ####.  #...#  #....  .#.#.  #...#  #...#  .###.  ....#  #..##  #..##",
     ".####  #...#  ####.  #....  .#.#.  #####  #####  ..#..  ..##.  #.#.#  #.#.#",
     "#...#  #...#  #...#  #....  #####  #....  #....  .###.  ....#  ##..#  ##..#",
     ".####  .###.  ####.  #....  #...#  .###.  .###.  #.#.#  .###.  #...#  #...#",
    }},
    {"к      л      м      н      о      п      р      с      т      у      ф", {
     ".....  .....  .....  .....  .....  .....  .....  .....  .....  .....  .....",
     ".....  .....  .....  .....  .....  .....  .....  .....  .....  .....  ..#..",
     "#..#.  ..###  #...#  #...#  .###.  #####  ####.  .###.  #####  #...#  .###.",
     "#.#..  .#..#  ##.##  #...#  #...#  #...#  #...#  #....  ..#..  #...#  #.#.#",
     "##...  .#..#  #.#.#  #####  #...#  #...#  ####.  #....  ..#..  .####  #.#.#",
     "#.#..  .#..#  #...#  #...#  #...#  #...#  #....  #...#  ..#..  ....#  .###.",
     "#..#.  #...#  #...#  #...#  .###.  #...#  #....  .###.  ..#..  .###.  ..#..",
    }},
    {"х      ц      ч      ш      щ      ъ      ы      ь      э      ю      я", {
     ".....  .....  .....  .....  .....  .....  .....  .....  .....  .....  .....",
     ".....  .....  .....  .....  .....  .....  .....  .....  .....  .....  .....",
     "#...#  #..#.  #...#  #.#.#  #.#.#  ##...  #...#  #....  .###.  #..#.  .####",
     ".#.#.  #..#.  #...#  #.#.#  #.#.#  .###.  #...#  #....  ....#  #.#.#  #...#",
     "..#..  #..#.  .####  #.#.#  #.#.#  .#..#  ##..#  ####.  ..###  ###.#  .####",
     ".#.#.  #####  ....#  #.#.#  #####  .#..#  #.#.#  #...#  ....#  #.#.#  .#..#",
     "#...#  ....#  ....#  #####  ....#  .###.  ##..#  ####.  .###.  #..#.  #...#",
    }},
    {"space  .  ,   :  ;   !  ?      -     +      =      /", {
     "...    .  ..  .  ..  #  .###.  ....  .....  .....  ....#",
     "...    .  ..  .  ..  #  #...#  ....  ..#..  .....  ....#",
     "...    .  ..  .  ..  #  ....#  ....  ..#..  #####  ...#.",
     "...    .  ..  #  .#  #  ...#.  ####  #####  .....  ..#..",
     "...    .  ..  .  ..  #  ..#..  ....  ..#..  #####  .#...",
     "...    .  .#  .  .#  .  .....  ....  ..#..  .....  #....",
     "...    #  #.  #  #.  #  ..#..  ....  .....  .....  #....",
    }},
    {"(    )    '  \"    %      °", {
     "..#  #..  #  #.#  ##...  .#.",
     ".#.  .#.  #  #.#  ##..#  #.#",
     "#..  ..#  .  ...  ...#.  .#.",
     "#..  ..#  .  ...  ..#..  ...",
     "#..  ..#  .  ...  .#...  ...",
     ".#.  .#.  .  ...  #..##  ...",
     "..#  #..  .  ...  ...##  ...",
    }},
};

// An empty box: plainly not a letter, and the usual sign of a missing glyph.
constexpr std::array<std::string_view, kGlyphHeight> kPlaceholderArt = {
    "#####",
    "#...#",
    "#...#",
    "#...#",
    "#...#",
    "#...#",
    "#####",
};
// clang-format on

constexpr char kLitDot = '#';
// Dark dots are written out because a blank would split a glyph into two words. A glyph may hold
// no characters other than this one and kLitDot.
constexpr char kDarkDot = '.';

// The words of line, split at runs of spaces.
std::vector<std::string_view> wordsOf(std::string_view line)
{
    // These are views into line, not copies, so they last only as long as the text behind it. The
    // art consists of string literals, which live as long as the program.
    std::vector<std::string_view> words;
    // An empty or all-space line gives npos here, so the loop is skipped and the result is empty.
    std::size_t start = line.find_first_not_of(' ');
    while (start != std::string_view::npos) {
        const std::size_t end = line.find(' ', start);
        // With no space after the word, end is npos, and substr takes that as "up to the end". In
        // "A  B" the first word has start 0 and end 1; the second has start 3 and end npos.
        words.push_back(line.substr(start, end == std::string_view::npos ? end : end - start));
        // After the last word the search begins at line.size(), finds nothing and returns npos,
        // which ends the loop.
        start = line.find_first_not_of(' ', end == std::string_view::npos ? line.size() : end);
    }
    return words;
}

// Encodes dot rows as column masks: a lit dot in row r sets bit r of its column. The Latin T,
// "#####" above six rows of "..#..", becomes the columns 1, 1, 127, 1, 1.
Glyph glyphOf(const std::array<std::string_view, kGlyphHeight>& rows)
{
    Glyph glyph;
    // The top row sets the width the other rows must match. Columns start at zero because the loop
    // only ever sets bits.
    glyph.columns.assign(rows[0].size(), 0);
    for (int row = 0; row < kGlyphHeight; ++row) {
        const std::string_view dots = rows[static_cast<std::size_t>(row)];
        // This has to come before the inner loop, which indexes columns by the row's own length: a
        // longer row would write past the end, and a shorter one would silently leave dots dark.
        if (dots.size() != glyph.columns.size()) throw std::logic_error("glyph rows of different widths");
        for (std::size_t column = 0; column < dots.size(); ++column) {
            if (dots[column] == kLitDot) {
                // Rows 0 to 6 use bits 0 to 6, so the mask fits in eight bits; the top row is the
                // lowest bit, as Glyph::isLit expects.
                glyph.columns[column] |= static_cast<std::uint8_t>(1U << row);
            } else if (dots[column] != kDarkDot) {
                throw std::logic_error("glyph dot neither lit nor dark");
            }
        }
    }
    // Holds every glyph, the placeholder included, to between one and kWidestGlyph columns, so
    // layout code can rely on that limit.
    if (glyph.width() < 1 || glyph.width() > kWidestGlyph) throw std::logic_error("glyph too wide");
    return glyph;
}

char32_t characterNamed(std::string_view name)
{
    // Must be tested before decoding, since this five-letter name would fail the single-character
    // check below.
    if (name == kSpaceName) return U' ';
    const std::vector<Utf8Character> characters = utf8Characters(name);
    // The count is of decoded characters, not bytes: "Ж" takes two bytes in UTF-8 but is one
    // character and passes. Two names run together without a space end up here and throw.
    if (characters.size() != 1) throw std::logic_error("glyph heading names more than one character");
    return characters.front().codePoint;
}

// The glyphs of the art above, read once; a fault in the art throws
// std::logic_error, which the font's tests report.
struct Font {
    // findGlyph hands out pointers to these entries. They stay valid because a map does not move
    // its nodes and nothing is added once the constructor is done.
    std::map<char32_t, Glyph> glyphs;
    // Kept beside the map because the map iterates by code point, whereas this keeps drawing
    // order: digits come first, and the space follows the Cyrillic letters.
    std::u32string characters;

    Font()
    {
        for (const GlyphRow& glyphRow : kGlyphRows) {
            const std::vector<std::string_view> names = wordsOf(glyphRow.heading);
            // Indexed by dot row first and by glyph second, the way the art is laid out; the
            // second loop reads it across to collect one glyph at a time.
            std::array<std::vector<std::string_view>, kGlyphHeight> rowWords;
            for (std::size_t row = 0; row < rowWords.size(); ++row) {
                rowWords[row] = wordsOf(glyphRow.art[row]);
                // Guarantees that index i below is valid in every row. A stray blank inside a
                // glyph raises the count and stops the build, instead of shifting the later glyphs
                // under the wrong names.
                if (rowWords[row].size() != names.size()) throw std::logic_error("glyph row without its heading");
            }
            for (std::size_t i = 0; i < names.size(); ++i) {
                std::array<std::string_view, kGlyphHeight> rows;
                // Stacks word i of each row. In the digits group, i = 1 collects "..#..", ".##.."
                // and so on down, which is the digit 1.
                for (std::size_t row = 0; row < rows.size(); ++row) rows[row] = rowWords[row][i];
                const char32_t character = characterNamed(names[i]);
                // emplace keeps an existing entry and reports false, so a character named twice is
                // an error, not a silent replacement. Latin A and Cyrillic А look alike but have
                // different code points, so both are stored.
                if (!glyphs.emplace(character, glyphOf(rows)).second) throw std::logic_error("glyph drawn twice");
                // Reached only after a successful insertion, so the string holds each key of the
                // map exactly once.
                characters += character;
            }
        }
    }
};

const Font& font()
{
    // Built on the first call, and only once even if several threads arrive together. If the
    // constructor throws, the static stays uninitialised and the next call tries again.
    static const Font theFont;
    return theFont;
}

} // namespace

// Matches the exact code point, with no fallback to a similar letter or the other case. Callers
// must handle nullptr, for instance by drawing placeholderGlyph().
const Glyph* findGlyph(char32_t character)
{
    // Bound by reference on purpose: the returned pointer has to refer to the shared font, not to
    // a local copy that would die on return.
    const auto& glyphs = font().glyphs;
    const auto found = glyphs.find(character);
    return found == glyphs.end() ? nullptr : &found->second;
}

const Glyph& placeholderGlyph()
{
    // Goes through the same checks as the font's glyphs but stays out of the map, so findGlyph
    // does not return it and fontCharacters does not list it. Its columns are 127, 65, 65, 65,
    // 127.
    static const Glyph placeholder = glyphOf(kPlaceholderArt);
    return placeholder;
}

// Returns a copy, so the caller may modify it without affecting the shared font.
std::u32string fontCharacters() { return font().characters; }

} // namespace led

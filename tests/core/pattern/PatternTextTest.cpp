/*
 * Checks the text form of a pattern, seven rows of 40 characters with # for lit and . for dark, in
 * both directions. Most tests build on one sample text: it is read, dressed up with comments,
 * blank lines, other line ends or a byte-order mark, and must still give the same pattern. Faulty
 * texts go through errorOf, which turns the exception into its message, so that the wording, line
 * and column are all compared exactly.
 */
#include "core/pattern/PatternText.h"

#include "core/Errors.h"

#include <gtest/gtest.h>

#include <string>

using led::LedPattern;
using led::parsePatternText;
using led::patternText;

namespace {

const std::string kDarkRow(40, '.');

// Rows 0 ... 6 as text; row 0 has cells 1 and 274 (top-left, top-right) lit,
// row 6 cell 7 (bottom-left) and row 1 cell 9 (second column).
std::string samplePatternText()
{
    std::string top = kDarkRow, second = kDarkRow, bottom = kDarkRow;
    top[0] = '#';
    top[39] = '#';
    second[1] = '#';
    bottom[0] = '#';
    return top + "\n" + second + "\n" + kDarkRow + "\n" + kDarkRow + "\n" + kDarkRow + "\n" + kDarkRow + "\n" +
           bottom + "\n";
}

// Returns the message of the refusal. A text that is accepted gives a marker that equals no
// expected message, so the comparison fails and shows what happened.
std::string errorOf(const std::string& text)
{
    try {
        // The name is used only as the prefix of messages.
        parsePatternText(text, "art.txt");
    } catch (const led::Exception& error) {
        return error.message();
    }
    return "<no error>";
}

// Every row ends in a line end, the last one too, so these blocks can be joined with + in any
// order.
std::string rows(int count, const std::string& row = std::string(40, '.'))
{
    std::string text;
    for (int i = 0; i < count; ++i) text += row + "\n";
    return text;
}

TEST(PatternText, ReadsRowsTopFirstAndColumnsLeftToRight)
{
    const LedPattern pattern = parsePatternText(samplePatternText(), "art.txt");
    for (int k = 1; k <= 280; ++k) {
        // Cells are numbered from 1 down each column: k = 7 * column + row + 1. The top right is 7
        // * 39 + 0 + 1 = 274, and column 1 of row 1 is 7 + 1 + 1 = 9.
        const bool expected = k == 1 || k == 274 || k == 7 || k == 9;
        EXPECT_EQ(pattern.isLit(k), expected) << "cell " << k;
    }
}

TEST(PatternText, SkipsCommentsAndBlankLinesAndAcceptsCrLf)
{
    // A line of only spaces and tabs counts as blank too.
    std::string text = "; the logo\r\n\r\n   \t\n";
    // Gives each line end a carriage return, which must not count as a 41st character.
    for (char c : samplePatternText()) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
    text += "; end\n\n";
    EXPECT_EQ(parsePatternText(text, "art.txt"), parsePatternText(samplePatternText(), "art.txt"));
}

TEST(PatternText, AcceptsAMissingLineEndAtTheEnd)
{
    std::string text = samplePatternText();
    // Drops the final line end, so that the last row is ended by the text itself.
    text.pop_back();
    EXPECT_EQ(parsePatternText(text, "art.txt"), parsePatternText(samplePatternText(), "art.txt"));
}

// A byte-order mark is skipped before a row, a comment or a blank line alike;
// only at the very start, where editors put it.
TEST(PatternText, SkipsAUtf8ByteOrderMarkAtTheStart)
{
    const std::string mark = "\xEF\xBB\xBF";
    const LedPattern expected = parsePatternText(samplePatternText(), "art.txt");
    for (const std::string& text : {mark + samplePatternText(), mark + "; logo\r\n" + samplePatternText(),
                                    mark + "\n" + samplePatternText()}) {
        EXPECT_EQ(parsePatternText(text, "art.txt"), expected) << text.substr(0, 12);
    }
    // Further down, the mark is an ordinary wrong character: its three bytes are reported
    // together, as one character in column 1.
    EXPECT_EQ(errorOf(rows(1) + mark + rows(6)),
              "art.txt, line 2, column 1: \"\xEF\xBB\xBF\" is neither \"#\" (lit) nor \".\" (dark)");
    // A mark with nothing after it reads as an empty text.
    EXPECT_EQ(errorOf(mark), "art.txt, line 1: the file ends after 0 rows; a pattern has 7 rows");
}

TEST(PatternText, WritesWhatItReads)
{
    EXPECT_EQ(patternText(parsePatternText(samplePatternText(), "art.txt")), samplePatternText());
    // Every cell lit, so a cell that was skipped or misplaced in writing would show as a dot.
    LedPattern all;
    for (int k = 1; k <= 280; ++k) all.setLit(k, true);
    EXPECT_EQ(patternText(all), rows(7, std::string(40, '#')));
}

struct BadPattern {
    std::string name;
    std::string text;
    std::string message;
};

class BadPatternText : public ::testing::TestWithParam<BadPattern> {};

TEST_P(BadPatternText, IsRefusedNamingLineAndColumn)
{
    EXPECT_EQ(errorOf(GetParam().text), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadPatternText,
    ::testing::Values(
        BadPattern{"Empty", "", "art.txt, line 1: the file ends after 0 rows; a pattern has 7 rows"},
        BadPattern{"SixRows", "; six\n" + rows(6), "art.txt, line 8: the file ends after 6 rows; a pattern has 7 rows"},
        BadPattern{"EightRows", rows(7) + "\n" + rows(1), "art.txt, line 9: one row too many; a pattern has 7 rows"},
        BadPattern{"ShortRow", rows(2) + std::string(39, '.') + "\n" + rows(4),
                   "art.txt, line 3, column 40: the row has 39 cells instead of 40"},
        BadPattern{"LongRow", rows(6) + std::string(41, '#') + "\n",
                   "art.txt, line 7, column 41: the row has 41 cells instead of 40"},
        BadPattern{"WrongCharacter", "; x marks it\n" + std::string(12, '.') + "x" + std::string(27, '.') + "\n" + rows(6),
                   "art.txt, line 2, column 13: \"x\" is neither \"#\" (lit) nor \".\" (dark)"},
        BadPattern{"TrailingSpace", rows(1) + std::string(40, '.') + " \n" + rows(5),
                   "art.txt, line 2, column 41: \" \" is neither \"#\" (lit) nor \".\" (dark)"},
        BadPattern{"Tab", "\t" + std::string(39, '.') + "\n" + rows(6),
                   "art.txt, line 1, column 1: \"\t\" is neither \"#\" (lit) nor \".\" (dark)"},
        // Columns count characters: the block is one character of three bytes.
        BadPattern{"NonAsciiCharacter", "##\u2588" + std::string(37, '.') + "\n" + rows(6),
                   "art.txt, line 1, column 3: \"\u2588\" is neither \"#\" (lit) nor \".\" (dark)"},
        // Stray continuation bytes are not skipped, as if the row were "#".
        BadPattern{"StrayContinuationBytes", rows(3) + "#\x80\x80\x80" + std::string(36, '.') + "\n" + rows(3),
                   "art.txt, line 4, column 2: the byte \\x80 is not part of a UTF-8 character"},
        BadPattern{"CutShortCharacterAtTheEnd", std::string(39, '.') + "\xE2\x96\n" + rows(6),
                   "art.txt, line 1, column 40: the byte \\xE2 is not part of a UTF-8 character"}),
    [](const auto& info) { return info.param.name; });

} // namespace

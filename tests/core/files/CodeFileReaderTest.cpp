/*
 * Feeds the code file reader texts it must accept and texts it must refuse. Accepted texts are
 * judged by the LedPattern they give back, partly in a round trip through codeFileText, so the
 * writer and the reader have to change together. Many refused texts vary one worked example or a
 * small file built around a given delay line, and errorOf turns the exception into the message to
 * compare. The messages carry a line number, so a row also fixes where reading stops.
 */
#include "ScratchFolder.h"

#include "core/files/CodeFileReader.h"
#include "core/files/CodeFileText.h"
#include "core/Errors.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using led::LedPattern;
using led::readCodeFilePattern;

namespace {

LedPattern patternOf(const std::set<int>& litCells)
{
    LedPattern pattern;
    for (int k : litCells) pattern.setLit(k, true);
    return pattern;
}

const std::vector<std::string> kWorkedExample = {
    "//1", "PORTB.4=1;", "//3", "PORTB.2=1;", "delay_us(407);", "PORTB=0;", "PORTD=0;",
    "//9", "PORTB.3=1;", "//end", "delay_us(1421);", "PORTB=0;", "PORTD=0;", "delay_ms(5);",
};

std::string errorOf(const std::string& text)
{
    try {
        readCodeFilePattern(text, "input.txt");
    } catch (const led::Exception& error) {
        return error.message();
    }
    // Differs from the messages expected here, so a text that is wrongly accepted fails the
    // comparison.
    return "<no error>";
}

// The worked example with line index i replaced (or removed when replacement is empty).
std::string workedExampleWith(std::size_t i, const std::vector<std::string>& replacement)
{
    std::vector<std::string> lines = kWorkedExample;
    // i must be below the size, since erasing end() is undefined. The position is worked out again
    // for the insert because erase invalidates iterators; for the last index, 13, it is then
    // end(), and the insert appends.
    lines.erase(lines.begin() + static_cast<long>(i));
    lines.insert(lines.begin() + static_cast<long>(i), replacement.begin(), replacement.end());
    return crlfText(lines);
}

TEST(CodeFileReader, ReadsTheWorkedExample)
{
    EXPECT_EQ(readCodeFilePattern(crlfText(kWorkedExample), "input.txt"), patternOf({1, 3, 9}));
}

TEST(CodeFileReader, AcceptsLineEndsConvertedToLf)
{
    std::string text;
    for (const auto& line : kWorkedExample) text += line + "\n";
    EXPECT_EQ(readCodeFilePattern(text, "input.txt"), patternOf({1, 3, 9}));
}

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second
// ::testing::Test beside the one ScratchFolder has to supply for TEST_P.
class CodeFileRoundTrip : public ScratchFolder, public ::testing::WithParamInterface<std::set<int>> {};

// Whatever the writer writes, for any delay, the reader gives back its cells.
TEST_P(CodeFileRoundTrip, ReadsBackWhatTheWriterWrote)
{
    const LedPattern pattern = patternOf(GetParam());
    // The last period is past 999999999999999, the largest delay in plain digits, so it brings in
    // the scientific form, with the comma given as separator.
    for (double pointPeriod : {407.64, -407.64, 1.234567890123456e15}) {
        const std::string text = led::codeFileText(pattern, pointPeriod, led::DecimalSeparator(","));
        EXPECT_EQ(readCodeFilePattern(text, "input.txt"), pattern) << "period " << pointPeriod;
    }
}

std::set<int> allCells()
{
    std::set<int> cells;
    for (int k = 1; k <= 280; ++k) cells.insert(k);
    return cells;
}

// Cells 7, 14 and 280 are column bottoms and bring 1, 2 and 40 closings before "//end", while cell
// 1 alone brings none. Cell 274 is the top of column 40, so 39 closings precede it. The empty set
// leaves just the closing block.
INSTANTIATE_TEST_SUITE_P(Patterns, CodeFileRoundTrip,
                         ::testing::Values(std::set<int>{}, std::set<int>{1}, std::set<int>{7}, std::set<int>{14},
                                           std::set<int>{280}, std::set<int>{2, 9}, std::set<int>{1, 3, 9, 100, 274},
                                           allCells()));

struct BadCodeFile {
    std::string name;
    std::string text;
    std::string message;
};

class BadCodeFileText : public ::testing::TestWithParam<BadCodeFile> {};

TEST_P(BadCodeFileText, IsRefusedNamingTheLine)
{
    EXPECT_EQ(errorOf(GetParam().text), GetParam().message);
}

const std::string kNotOurs = " (not a code file of this program)";
// Expected for a delay in the wrong form. It does not quote the delay found, which keeps the
// message short in the row with 500000 digits.
const std::string kNotADelay = "expected a column delay of whole microseconds, as \"delay_us(407);\"";

// A code file whose first column closing has the line delayLine, and whose
// cell 8 (the second column's top) is lit.
std::string closingsWith(const std::string& delayLine)
{
    return crlfText({delayLine, "PORTB=0;", "PORTD=0;", "//8", "PORTB.4=1;", "//end", "delay_us(1421);", "PORTB=0;",
                     "PORTD=0;", "delay_ms(5);"});
}

struct WrittenDelay {
    std::string name;
    std::string delay;
};

void PrintTo(const WrittenDelay& delay, std::ostream* out) { *out << delay.name; }

class AcceptedDelay : public ::testing::TestWithParam<WrittenDelay> {};

// Every form the writer may give a delay is read back.
TEST_P(AcceptedDelay, IsReadBack)
{
    const led::LedPattern pattern = led::readCodeFilePattern(closingsWith("delay_us(" + GetParam().delay + ");"), "in");
    // A lit cell 8 shows that reading went on past the delay line.
    EXPECT_TRUE(pattern.isLit(8));
}

// The forms hold at most 15 significant digits: plain up to 999999999999999, scientific from 1E15,
// with either decimal mark. 2^63 is 9223372036854775808, which rounds to 9.22337203685478E18; one
// step more, ...479E18, is refused in the table below.
INSTANTIATE_TEST_SUITE_P(
    Forms, AcceptedDelay,
    ::testing::Values(WrittenDelay{"Zero", "0"}, WrittenDelay{"Negative", "-407"},
                      WrittenDelay{"LargestPlain", "999999999999999"},
                      WrittenDelay{"ScientificWithADot", "1.23456789012346E15"},
                      WrittenDelay{"ScientificWithAComma", "1,23456789012346E15"},
                      WrittenDelay{"ScientificWithoutFraction", "1E15"},
                      WrittenDelay{"LargestInteger", "9.22337203685478E18"},
                      WrittenDelay{"SmallestInteger", "-9.22337203685478E18"}),
    [](const auto& info) { return info.param.name; });

// The mark must not count as part of the first line, which would then no longer read "//1".
TEST(CodeFileReader, SkipsAByteOrderMark)
{
    EXPECT_EQ(led::readCodeFilePattern("\xEF\xBB\xBF" + crlfText(kWorkedExample), "in"),
              led::readCodeFilePattern(crlfText(kWorkedExample), "in"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadCodeFileText,
    ::testing::Values(
        BadCodeFile{"Empty", "", "input.txt, line 1: the file ends before the closing block \"//end\"" + kNotOurs},
        BadCodeFile{"SomeOtherText", "hello\r\n",
                    "input.txt, line 1: expected a column closing \"delay_us(...);\"" + kNotOurs},
        BadCodeFile{"WrongPortBit", workedExampleWith(3, {"PORTB.1=1;"}),
                    "input.txt, line 4: expected \"PORTB.2=1;\"" + kNotOurs},
        BadCodeFile{"CellOutOfRange", workedExampleWith(0, {"//281"}),
                    "input.txt, line 1: expected a cell number from 1 to 280 after \"//\"" + kNotOurs},
        BadCodeFile{"LeadingZero", workedExampleWith(0, {"//01"}),
                    "input.txt, line 1: expected a cell number from 1 to 280 after \"//\"" + kNotOurs},
        BadCodeFile{"CellsOutOfOrder", workedExampleWith(2, {"//1"}),
                    "input.txt, line 3: cell 1 comes after cell 1" + kNotOurs},
        BadCodeFile{"MissingColumnClosing", workedExampleWith(4, {}),
                    "input.txt, line 5: expected a column closing \"delay_us(...);\"" + kNotOurs},
        BadCodeFile{"CellInAnUnclosedColumn", crlfText({"//9", "PORTB.3=1;", "//end"}),
                    "input.txt, line 1: cell 9 lies in column 2 but 0 columns were closed before it" + kNotOurs},
        BadCodeFile{"ClosingBeyondTheLastCell",
                    workedExampleWith(9, {"delay_us(407);", "PORTB=0;", "PORTD=0;", "//end"}),
                    "input.txt, line 13: 2 column closings come before \"//end\" where 1 belong" + kNotOurs},
        BadCodeFile{"DelaysDiffer",
                    crlfText({"delay_us(407);", "PORTB=0;", "PORTD=0;", "delay_us(408);", "PORTB=0;", "PORTD=0;",
                              "//15", "PORTB.4=1;", "//end", "delay_us(1421);", "PORTB=0;", "PORTD=0;",
                              "delay_ms(5);"}),
                    "input.txt, line 4: the delay differs from the earlier columns' 407" + kNotOurs},
        BadCodeFile{"DelayPastTheLargestInteger", closingsWith("delay_us(18446744073709551616);"),
                    "input.txt, line 1: " + kNotADelay + kNotOurs},
        BadCodeFile{"DelayHidingAStatement", closingsWith("delay_us(1); while(1);"),
                    "input.txt, line 1: " + kNotADelay + kNotOurs},
        BadCodeFile{"DelayWithAFraction", closingsWith("delay_us(407.5);"), "input.txt, line 1: " + kNotADelay + kNotOurs},
        BadCodeFile{"DelayWithALeadingZero", closingsWith("delay_us(0407);"),
                    "input.txt, line 1: " + kNotADelay + kNotOurs},
        BadCodeFile{"NegativeZeroDelay", closingsWith("delay_us(-0);"), "input.txt, line 1: " + kNotADelay + kNotOurs},
        BadCodeFile{"ScientificBelow1E15", closingsWith("delay_us(1.5E14);"),
                    "input.txt, line 1: " + kNotADelay + kNotOurs},
        BadCodeFile{"ScientificPast2To63", closingsWith("delay_us(9.22337203685479E18);"),
                    "input.txt, line 1: " + kNotADelay + kNotOurs},
        BadCodeFile{"ScientificWithATrailingZero", closingsWith("delay_us(1.50E15);"),
                    "input.txt, line 1: " + kNotADelay + kNotOurs},
        BadCodeFile{"LongDelayNotEchoed", closingsWith("delay_us(" + std::string(500000, '7') + ");"),
                    "input.txt, line 1: " + kNotADelay + kNotOurs},
        BadCodeFile{"ChangedClosingBlock", workedExampleWith(13, {"delay_ms(6);"}),
                    "input.txt, line 14: expected \"delay_ms(5);\"" + kNotOurs},
        BadCodeFile{"CutShort", workedExampleWith(13, {}),
                    "input.txt, line 14: the file ends where \"delay_ms(5);\" should follow" + kNotOurs},
        BadCodeFile{"LineAfterTheEnd", crlfText(kWorkedExample) + "\r\n",
                    "input.txt, line 15: a line after the closing block" + kNotOurs},
        BadCodeFile{"NoLastLineEnd", crlfText(kWorkedExample).substr(0, crlfText(kWorkedExample).size() - 2),
                    "input.txt, line 14: the last line has no line end" + kNotOurs}),
    [](const auto& info) { return info.param.name; });

} // namespace

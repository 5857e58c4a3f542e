/*
 * Checks the generated code file line by line and byte by byte, for many patterns, point periods
 * and file system failures. Small helpers build the expected lines from three pieces: two lines
 * for a lit cell, three lines that close a column, and five lines that end the file. The pattern
 * table is used twice, once against the file and once to show that codeFileText gives the same
 * bytes. The remaining tests cover the delay's number format and range, and the error number and
 * message for each way the file cannot be written.
 */
#include "OpenFileLimit.h"
#include "ScratchFolder.h"
#include "WorkedExample.h"

#include "host/files/CodeFileOutput.h"
#include "core/Errors.h"

#include <gtest/gtest.h>


#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using led::DecimalSeparator;
using led::LedPattern;
using led::writeCodeFile;

namespace fs = std::filesystem;

namespace {

const DecimalSeparator kDot = DecimalSeparator::dot();
constexpr double kWorkedPeriod = 407.64331210191085; // speed 1500, radius 50

const std::vector<std::string> kClosingBlock = {"//end", "delay_us(1421);", "PORTB=0;", "PORTD=0;", "delay_ms(5);"};

// Cells are numbered from 1 down each column of 7, so 1 to 7 are the first column and 8 to 14 the
// second. Cells not listed stay dark.
LedPattern patternOf(std::initializer_list<int> litCells)
{
    LedPattern pattern;
    for (int k : litCells) pattern.setLit(k, true);
    return pattern;
}

// The default delay is kWorkedPeriod, 407.64, with its fraction dropped.
std::vector<std::string> columnClosing(const std::string& delay = "407")
{
    return {"delay_us(" + delay + ");", "PORTB=0;", "PORTD=0;"};
}

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> lines;
    for (const auto& part : parts) lines.insert(lines.end(), part.begin(), part.end());
    return lines;
}

std::vector<std::string> repeated(const std::vector<std::string>& part, int times)
{
    std::vector<std::string> lines;
    for (int i = 0; i < times; ++i) lines.insert(lines.end(), part.begin(), part.end());
    return lines;
}

class CodeFile : public ScratchFolder {};

TEST_F(CodeFile, WorkedExampleByteForByte)
{
    writeCodeFile(patternOf({1, 3, 9}), kWorkedPeriod, kDot);
    EXPECT_EQ(readFile("input.txt"), kWorkedExampleFile);
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct PatternCase {
    std::string name;
    LedPattern pattern;
    std::vector<std::string> lines;
};

// In these cases a column is closed when its seventh cell is passed, lit or not, but nothing is
// written beyond the last lit cell. The number of closings is therefore the last lit cell divided
// by 7, rounded down: cell 1 gives none, cells 2 and 9 give one, cell 14 gives two and cell 280
// gives forty.
std::vector<PatternCase> patternCases()
{
    // Every column lit top to bottom: the port bits of rows 1 ... 7 in turn.
    const std::vector<std::string> kPortBitsTopToBottom = {"PORTB.4", "PORTB.3", "PORTB.2", "PORTB.1",
                                                           "PORTB.0", "PORTD.7", "PORTD.6"};
    LedPattern all;
    std::vector<std::string> allLines;
    for (int column = 0; column < 40; ++column) {
        for (std::size_t row = 0; row < kPortBitsTopToBottom.size(); ++row) {
            // Column and row count from 0 here and cells from 1: column 2, row 0 is 2 * 7 + 0 + 1
            // = 15, and column 39, row 6 is 280.
            const int k = column * 7 + static_cast<int>(row) + 1;
            all.setLit(k, true);
            allLines.push_back("//" + std::to_string(k));
            allLines.push_back(kPortBitsTopToBottom[row] + "=1;");
        }
        allLines = joined({allLines, columnClosing()});
    }
    return {
        {"NoCellLit", LedPattern{}, kClosingBlock},
        {"OnlyCell1", patternOf({1}), joined({{"//1", "PORTB.4=1;"}, kClosingBlock})},
        {"OnlyCell7", patternOf({7}), joined({{"//7", "PORTD.6=1;"}, columnClosing(), kClosingBlock})},
        {"OnlyCell14", patternOf({14}),
         joined({columnClosing(), {"//14", "PORTD.6=1;"}, columnClosing(), kClosingBlock})},
        {"Cells2And9", patternOf({2, 9}),
         joined({{"//2", "PORTB.3=1;"}, columnClosing(), {"//9", "PORTB.3=1;"}, kClosingBlock})},
        {"EveryRowOfColumn3", patternOf({15, 16, 17, 18, 19, 20, 21}),
         joined({repeated(columnClosing(), 2),
                 {"//15", "PORTB.4=1;", "//16", "PORTB.3=1;", "//17", "PORTB.2=1;", "//18", "PORTB.1=1;",
                  "//19", "PORTB.0=1;", "//20", "PORTD.7=1;", "//21", "PORTD.6=1;"},
                 columnClosing(), kClosingBlock})},
        {"OnlyCell280", patternOf({280}),
         joined({repeated(columnClosing(), 39), {"//280", "PORTD.6=1;"}, columnClosing(), kClosingBlock})},
        {"AllCells", all, joined({allLines, kClosingBlock})},
    };
}

class CodeFileFor : public ScratchFolder, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(CodeFileFor, HoldsExactlyTheseLines)
{
    writeCodeFile(GetParam().pattern, kWorkedPeriod, kDot);
    EXPECT_EQ(readLines("input.txt"), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Patterns, CodeFileFor, ::testing::ValuesIn(patternCases()),
                         [](const auto& info) { return info.param.name; });

// The text for the clipboard and for saving elsewhere must be the file's bytes.
TEST_P(CodeFileFor, TextIsTheFilesBytes)
{
    writeCodeFile(GetParam().pattern, kWorkedPeriod, kDot);
    EXPECT_EQ(led::codeFileText(GetParam().pattern, kWorkedPeriod, kDot), readFile("input.txt"));
    const DecimalSeparator arabic("\u066B"); // shown in the scientific delays
    // This period has 16 digits before the point, so the delay switches to scientific form and the
    // separator shows up in it. The separator is not ASCII, which also tests that a character of
    // several bytes comes out alike in both. Patterns that close no column contain no such delay.
    writeCodeFile(GetParam().pattern, 1.234567890123456e15, arabic);
    EXPECT_EQ(led::codeFileText(GetParam().pattern, 1.234567890123456e15, arabic), readFile("input.txt"));
}

TEST_F(CodeFile, AllCellsLitGives685Lines)
{
    LedPattern all;
    for (int k = 1; k <= led::kCellCount; ++k) all.setLit(k, true);
    writeCodeFile(all, kWorkedPeriod, kDot);
    // 280 cells of 2 lines, 40 column closings of 3 and the 5 closing lines make 560 + 120 + 5 =
    // 685.
    EXPECT_EQ(readLines("input.txt").size(), 685u);
}

TEST_F(CodeFile, NegativePeriodIsTruncatedTowardZero)
{
    writeCodeFile(patternOf({7}), -kWorkedPeriod, kDot);
    EXPECT_EQ(readLines("input.txt")[2], "delay_us(-407);");
}

TEST_F(CodeFile, ASecondRunStartsFromEmpty)
{
    // Each write here is shorter than what it has to replace at the end, so any bytes left from
    // the filler or from the full pattern would show up after the closing block.
    writeFile("input.txt", std::string(20000, 'x'));
    LedPattern all;
    for (int k = 1; k <= led::kCellCount; ++k) all.setLit(k, true);
    writeCodeFile(all, kWorkedPeriod, kDot);
    writeCodeFile(LedPattern{}, kWorkedPeriod, kDot);
    EXPECT_EQ(readFile("input.txt"), crlfText(kClosingBlock));
}

TEST_F(CodeFile, GoesToTheNamedPathWhenOneIsGiven)
{
    writeCodeFile(patternOf({1}), kWorkedPeriod, kDot, "other.txt");
    EXPECT_EQ(readLines("other.txt"), joined({{"//1", "PORTB.4=1;"}, kClosingBlock}));
    EXPECT_FALSE(fs::exists("input.txt"));
}

struct DelayCase {
    double pointPeriod;
    std::string text;
};

class ColumnDelay : public ::testing::TestWithParam<DelayCase> {};

TEST_P(ColumnDelay, TruncatesAndFormats)
{
    EXPECT_EQ(led::columnDelay(GetParam().pointPeriod, kDot), GetParam().text);
}

// The fraction is cut toward zero, and -0.5 becomes "0" without a sign. Up to 15 digits the number
// is written out; the 16 digits of 1234567890123456 are rounded to 15 significant ones and get an
// exponent. The last two rows are the ends of the signed 64-bit range: -2^63 itself, and 2^63 -
// 1024, the largest double below 2^63.
INSTANTIATE_TEST_SUITE_P(Values, ColumnDelay, ::testing::Values(
    DelayCase{407.999, "407"},
    DelayCase{-407.999, "-407"},
    DelayCase{-0.5, "0"},
    DelayCase{0, "0"},
    DelayCase{999999999999999.9, "999999999999999"},
    DelayCase{1.234567890123456e15, "1.23456789012346E15"},
    DelayCase{-9223372036854775808.0, "-9.22337203685478E18"},
    DelayCase{9223372036854774784.0, "9.22337203685477E18"}));

TEST(ColumnDelayRange, OutsideSigned64BitsIsAnInvalidOperation)
{
    // 2^63 is one past the largest signed 64-bit value, and -2^63 - 2048 is the next double below
    // the smallest, so the first two periods sit directly outside the limits.
    for (double period : {9223372036854775808.0, -9223372036854777856.0, 1e300, -1e19}) {
        EXPECT_THROW(led::columnDelay(period, kDot), led::EInvalidOp) << period;
    }
}

TEST_F(CodeFile, HugePeriodFailsAtTheFirstColumnClosingAndKeepsTheLinesBefore)
{
    try {
        writeCodeFile(patternOf({1, 7, 9}), 1e19, kDot);
        FAIL() << "no error";
    } catch (const led::EInvalidOp& error) {
        EXPECT_EQ(error.message(), "Invalid floating point operation");
    }
    // Cell 7 completes the first column, and its closing is the first place where 1e19 must become
    // a whole number. The lines already produced stay in the file, and cell 9 is never reached.
    EXPECT_EQ(readLines("input.txt"), (std::vector<std::string>{"//1", "PORTB.4=1;", "//7", "PORTD.6=1;"}));
}

TEST(CodeFileText, HugePeriodFailsAsTheFileDoes)
{
    EXPECT_THROW(led::codeFileText(patternOf({1, 7, 9}), 1e19, kDot), led::EInvalidOp);
    // Cell 6 is the last lit one, so no column closes and the period is never converted.
    EXPECT_EQ(led::codeFileText(patternOf({1, 6}), 1e19, kDot),
              crlfText(joined({{"//1", "PORTB.4=1;", "//6", "PORTD.7=1;"}, kClosingBlock})));
}

TEST_F(CodeFile, HugePeriodNeedsNoConversionBeforeAnyColumnCloses)
{
    writeCodeFile(patternOf({1, 6}), 1e19, kDot);
    EXPECT_EQ(readLines("input.txt"), joined({{"//1", "PORTB.4=1;", "//6", "PORTD.7=1;"}, kClosingBlock}));
}

// Checks the exception's type, number and text together. FAIL returns only from this helper, so a
// caller still goes on to its own clean-up and checks afterwards.
void expectInOutError(const std::function<void()>& action, int number, const std::string& message)
{
    try {
        action();
        FAIL() << "no error";
    } catch (const led::EInOutError& error) {
        EXPECT_EQ(error.errorNumber(), number);
        EXPECT_EQ(error.message(), message);
    }
}

void writeWorkedExample() { writeCodeFile(patternOf({1, 3, 9}), kWorkedPeriod, kDot); }

TEST_F(CodeFile, DirectoryInTheFilesPlaceIsAccessDenied)
{
    fs::create_directory("input.txt");
    expectInOutError(writeWorkedExample, 5, "File access denied");
    EXPECT_TRUE(fs::is_directory("input.txt"));
}

TEST_F(CodeFile, FullDiskIsReportedWithItsOwnNumber)
{
    // Opening /dev/full succeeds and writing to it fails for lack of space, so this error comes
    // from the output and not from the opening.
    fs::create_symlink("/dev/full", "input.txt");
    expectInOutError(writeWorkedExample, 112, "I/O error 112");
}

TEST_F(CodeFile, RemovedWorkingDirectoryIsAnInvalidFilename)
{
    fs::create_directory("gone");
    // The process stands in a directory that is then deleted, so the relative name input.txt has
    // no folder to be created in.
    fs::current_path("gone");
    fs::remove(folder() / "gone");
    expectInOutError(writeWorkedExample, 3, "Invalid filename");
    // The working directory belongs to the whole process, so it is set back to a folder that
    // exists before the test ends.
    fs::current_path(folder());
}

TEST_F(CodeFile, NoFreeFileDescriptorIsTooManyOpenFiles)
{
    const rlimit saved = useUpFileDescriptors();
    expectInOutError(writeWorkedExample, 4, "Too many open files");
    // The limit applies to the whole process and has to be lifted again before anything else needs
    // to open a file.
    restoreOpenFileLimit(saved);
    EXPECT_FALSE(fs::exists("input.txt"));
}

TEST_F(CodeFile, MissingFolderInAGivenPathIsAnInvalidFilename)
{
    expectInOutError([] { writeCodeFile(LedPattern{}, kWorkedPeriod, kDot, "no/such/folder/input.txt"); }, 3,
                     "Invalid filename");
}

} // namespace

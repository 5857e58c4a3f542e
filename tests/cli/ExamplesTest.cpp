// The example patterns in examples/, as the README uses them: each is read
// and turned into a code file, and the worked example gives the known file.

#include "ScratchFolder.h"
#include "WorkedExample.h"

#include "cli/CommandLineProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> examplePatterns()
{
    std::vector<fs::path> patterns;
    for (const auto& entry : fs::directory_iterator(LEDCODEGEN_EXAMPLES_PATH)) {
        if (entry.path().extension() == ".txt") patterns.push_back(entry.path());
    }
    std::sort(patterns.begin(), patterns.end());
    return patterns;
}

class Examples : public ScratchFolder {
protected:
    int generate(const fs::path& pattern)
    {
        std::istringstream in;
        out.str("");
        err.str("");
        return led::cli::runCommandLine({"--speed", "1500", "--radius", "50", "--pattern", pattern.string()},
                                        led::DecimalSeparator("."), {in, out, err});
    }
    // The example's pattern as the program reads it, printed back as text art.
    std::string printedPattern(const fs::path& pattern)
    {
        std::istringstream in;
        out.str("");
        err.str("");
        const int status = led::cli::runCommandLine({"--pattern", pattern.string(), "--print-pattern"},
                                                    led::DecimalSeparator("."), {in, out, err});
        EXPECT_EQ(status, led::cli::kExitSuccess) << pattern << ": " << err.str();
        return out.str();
    }
    // The first count lines of the code file written for the example.
    std::vector<std::string> firstCodeLines(const fs::path& pattern, std::size_t count)
    {
        EXPECT_EQ(generate(pattern), led::cli::kExitSuccess) << pattern << ": " << err.str();
        std::vector<std::string> lines = readLines("input.txt");
        if (lines.size() > count) lines.resize(count);
        return lines;
    }
    std::ostringstream out;
    std::ostringstream err;
};

// A lit cell's two lines, and the three that end a column at speed 1500 and
// radius 50.
std::vector<std::string> lit(int k, const std::string& portBit) { return {"//" + std::to_string(k), portBit + "=1;"}; }
const std::vector<std::string> kColumnEnd = {"delay_us(407);", "PORTB=0;", "PORTD=0;"};

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> lines;
    for (const auto& part : parts) lines.insert(lines.end(), part.begin(), part.end());
    return lines;
}

// Column 1 lit from top to bottom: every port bit in turn, top LED first.
const std::vector<std::string> kFullFirstColumn =
    joined({lit(1, "PORTB.4"), lit(2, "PORTB.3"), lit(3, "PORTB.2"), lit(4, "PORTB.1"), lit(5, "PORTB.0"),
            lit(6, "PORTD.7"), lit(7, "PORTD.6"), kColumnEnd});

TEST_F(Examples, EveryPatternIsReadAndWritten)
{
    const std::vector<fs::path> patterns = examplePatterns();
    ASSERT_GE(patterns.size(), 3u);
    for (const fs::path& pattern : patterns) {
        EXPECT_EQ(generate(pattern), led::cli::kExitSuccess) << pattern << ": " << err.str();
        EXPECT_EQ(out.str(), "407.643312101911\n98.125\n") << pattern;
        EXPECT_TRUE(readFile("input.txt").ends_with("delay_ms(5);\r\n")) << pattern;
    }
}

TEST_F(Examples, TheWorkedExampleGivesItsCodeFile)
{
    ASSERT_EQ(generate(fs::path(LEDCODEGEN_EXAMPLES_PATH) / "worked-example.txt"), led::cli::kExitSuccess) << err.str();
    EXPECT_EQ(readFile("input.txt"), kWorkedExampleFile);
}

// HELLO: the H's left stem in column 1, its bar in row 4 of columns 2 to 4.
TEST_F(Examples, HelloShowsHelloAndStartsWithTheLeftStemOfItsH)
{
    const fs::path hello = fs::path(LEDCODEGEN_EXAMPLES_PATH) / "hello.txt";
    EXPECT_EQ(printedPattern(hello), "#...#.#####.#.....#......###............\n"
                                     "#...#.#.....#.....#.....#...#...........\n"
                                     "#...#.#.....#.....#.....#...#...........\n"
                                     "#####.####..#.....#.....#...#...........\n"
                                     "#...#.#.....#.....#.....#...#...........\n"
                                     "#...#.#.....#.....#.....#...#...........\n"
                                     "#...#.#####.#####.#####..###............\n");
    EXPECT_EQ(firstCodeLines(hello, 27), joined({kFullFirstColumn, lit(11, "PORTB.1"), kColumnEnd,
                                                 lit(18, "PORTB.1"), kColumnEnd}));
}

// A full first column, a dark one, then steps down one row per column from
// the top LED to the bottom LED; an arrow at the right end.
TEST_F(Examples, TestPatternStepsDownFromTheTopLedToTheBottomLed)
{
    const fs::path testPattern = fs::path(LEDCODEGEN_EXAMPLES_PATH) / "test-pattern.txt";
    EXPECT_EQ(printedPattern(testPattern), "#.#.......#.......#.......#.........#...\n"
                                           "#..#.......#.......#.......#.........#..\n"
                                           "#...#.......#.......#.......#.........#.\n"
                                           "#....#.......#.......#.......#...######.\n"
                                           "#.....#.......#.......#.......#.......#.\n"
                                           "#......#.......#.......#.......#.....#..\n"
                                           "#.......#.......#.......#.......#...#...\n");
    EXPECT_EQ(firstCodeLines(testPattern, 55),
              joined({kFullFirstColumn, kColumnEnd, lit(15, "PORTB.4"), kColumnEnd, lit(23, "PORTB.3"), kColumnEnd,
                      lit(31, "PORTB.2"), kColumnEnd, lit(39, "PORTB.1"), kColumnEnd, lit(47, "PORTB.0"),
                      kColumnEnd, lit(55, "PORTD.7"), kColumnEnd, lit(63, "PORTD.6"), kColumnEnd}));
}

} // namespace

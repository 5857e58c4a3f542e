#include "ScratchFolder.h"
#include "WorkedExample.h"

#include "cli/CommandLineProgram.h"
#include "core/GenerateCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using led::DecimalSeparator;
using led::cli::kExitFailure;
using led::cli::kExitSuccess;
using led::cli::kExitUsage;

namespace fs = std::filesystem;

namespace {

// The window as the command sees it: typed texts and ticked cells.
class TickedCellsView : public led::MainWindowView {
public:
    TickedCellsView(std::string speed, std::string radius, std::set<int> litCells)
        : speed_(std::move(speed)), radius_(std::move(radius)), litCells_(std::move(litCells)) {}
    std::string readSpeedText() override { return speed_; }
    std::string readRadiusText() override { return radius_; }
    void showPointPeriod(const std::string& text) override { shown.push_back(text); }
    void showPointCount(const std::string& text) override { shown.push_back(text); }
    bool isCellLit(int k) override { return litCells_.contains(k); }
    std::vector<std::string> shown;

private:
    std::string speed_;
    std::string radius_;
    std::set<int> litCells_;
};

// Text art with the given cells lit.
std::string patternTextOf(const std::set<int>& litCells)
{
    std::vector<std::string> rows(7, std::string(40, '.'));
    for (int k : litCells) rows[(k - 1) % 7][(k - 1) / 7] = '#';
    std::string text = "; made by the test\n";
    for (const auto& row : rows) text += row + "\n";
    return text;
}

class CommandLine : public ScratchFolder {
protected:
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    DecimalSeparator localeSeparator = DecimalSeparator::dot();

    int run(const std::vector<std::string>& arguments)
    {
        return led::cli::runCommandLine(arguments, localeSeparator, {in, out, err});
    }

    void SetUp() override
    {
        ScratchFolder::SetUp();
        writeFile("art.txt", patternTextOf({1, 3, 9}));
    }
};

TEST_F(CommandLine, WritesTheWorkedExampleByteForByte)
{
    EXPECT_EQ(run({"--speed", "1500", "--radius", "50", "--pattern", "art.txt"}), kExitSuccess);
    EXPECT_EQ(out.str(), "407.643312101911\n98.125\n");
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(readFile("input.txt"), kWorkedExampleFile);
}

struct SameAsWindowCase {
    std::string speed;
    std::string radius;
    std::set<int> litCells;
};

class SameAsWindow : public CommandLine, public ::testing::WithParamInterface<SameAsWindowCase> {};

// The window runs the same command on its ticked cells; the files and the
// shown texts must not differ by a byte.
TEST_P(SameAsWindow, FileAndNumbersMatchTheWindowsForTheSameInputs)
{
    const auto& c = GetParam();
    writeFile("art.txt", patternTextOf(c.litCells));
    ASSERT_EQ(run({"--speed", c.speed, "--radius", c.radius, "--pattern", "art.txt", "--output", "cli.txt"}),
              kExitSuccess) << err.str();
    TickedCellsView window(c.speed, c.radius, c.litCells);
    led::GenerateCommand(DecimalSeparator::dot()).run(window);
    EXPECT_EQ(readFile("cli.txt"), readFile("input.txt"));
    EXPECT_EQ(out.str(), window.shown[0] + "\n" + window.shown[1] + "\n");
}

std::set<int> everyThirdCell()
{
    std::set<int> cells;
    for (int k = 1; k <= 280; k += 3) cells.insert(k);
    return cells;
}

INSTANTIATE_TEST_SUITE_P(Inputs, SameAsWindow,
                         ::testing::Values(SameAsWindowCase{"1500", "50", {1, 3, 9}},
                                           SameAsWindowCase{" 600 ", "16", {7, 14, 280}},
                                           SameAsWindowCase{"-1500", "50", {7}},
                                           SameAsWindowCase{"3000", "40", {}},
                                           SameAsWindowCase{"1e-9", "1E3", everyThirdCell()}));

TEST_F(CommandLine, UsesTheLocaleSeparatorUnlessOverridden)
{
    localeSeparator = DecimalSeparator(",");
    EXPECT_EQ(run({"--speed", "1500,0", "--radius", "50", "--pattern", "art.txt"}), kExitSuccess);
    EXPECT_EQ(out.str(), "407,643312101911\n98,125\n");
    out.str("");
    EXPECT_EQ(run({"--speed", "1500.0", "--radius", "50", "--pattern", "art.txt", "--separator", "."}), kExitSuccess);
    EXPECT_EQ(out.str(), "407.643312101911\n98.125\n");
}

struct FailureCase {
    std::string name;
    std::vector<std::string> arguments;
    std::string message; // the whole standard error
};

class CommandFailure : public CommandLine, public ::testing::WithParamInterface<FailureCase> {};

// The window's error box text on standard error, nothing on standard output,
// no code file, status 1.
TEST_P(CommandFailure, ReportsTheWindowsMessageAndWritesNothing)
{
    EXPECT_EQ(run(GetParam().arguments), kExitFailure);
    EXPECT_EQ(err.str(), GetParam().message + "\n");
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(fs::exists("input.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandFailure,
    ::testing::Values(
        FailureCase{"SpeedNotANumber", {"--speed", "abc", "--radius", "50", "--pattern", "art.txt"},
                    "'abc' is not a valid floating point value."},
        FailureCase{"EmptySpeed", {"--speed=", "--radius", "50", "--pattern", "art.txt"},
                    "'' is not a valid floating point value."},
        FailureCase{"ZeroSpeedHidesABadRadius", {"--speed", "0", "--radius", "x", "--pattern", "art.txt"},
                    "Floating point division by zero."},
        FailureCase{"ZeroRadius", {"--speed", "1500", "--radius", "0", "--pattern", "art.txt"},
                    "Floating point division by zero."},
        FailureCase{"Overflow", {"--speed", "1E-400", "--radius", "50", "--pattern", "art.txt"},
                    "Floating point overflow."},
        FailureCase{"CommaUnderTheDotSeparator", {"--speed", "1500", "--radius", "2,5", "--pattern", "art.txt"},
                    "'2,5' is not a valid floating point value."},
        FailureCase{"MissingPatternFile", {"--speed", "1500", "--radius", "50", "--pattern", "none.txt"},
                    "Cannot read none.txt: No such file or directory."},
        FailureCase{"PreviewRadiusTooLarge",
                    {"--speed", "1500", "--radius", "20000", "--pattern", "art.txt", "--preview", "p.svg"},
                    "The preview is drawn for radii from 0.01 to 10000 mm, not 20000."},
        FailureCase{"PreviewWithABadSpeed",
                    {"--speed", "fast", "--radius", "50", "--pattern", "art.txt", "--preview", "p.svg"},
                    "'fast' is not a valid floating point value."}),
    [](const auto& info) { return info.param.name; });

TEST_F(CommandLine, BadPatternNamesLineAndColumnAndWritesNothing)
{
    writeFile("art.txt", patternTextOf({1}) + "#\n");
    EXPECT_EQ(run({"--speed", "1500", "--radius", "50", "--pattern", "art.txt"}), kExitFailure);
    EXPECT_EQ(err.str(), "art.txt, line 9: one row too many; a pattern has 7 rows.\n");
    EXPECT_FALSE(fs::exists("input.txt"));
}

TEST_F(CommandLine, ReadsThePatternFromStandardInput)
{
    in.str(patternTextOf({1, 3, 9}));
    EXPECT_EQ(run({"--speed", "1500", "--radius", "50", "--pattern", "-"}), kExitSuccess);
    EXPECT_EQ(readFile("input.txt"), kWorkedExampleFile);
}

TEST_F(CommandLine, FileFailurePrintsTheNumbersFirstAsTheWindowShowsThem)
{
    fs::create_directory("input.txt"); // a folder where the file should go
    EXPECT_EQ(run({"--speed", "1500", "--radius", "50", "--pattern", "art.txt"}), kExitFailure);
    EXPECT_EQ(out.str(), "407.643312101911\n98.125\n");
    EXPECT_EQ(err.str(), "File access denied.\n");
}

TEST_F(CommandLine, WritesThePreviewBesideTheCodeFile)
{
    EXPECT_EQ(run({"--speed", "1500", "--radius", "50", "--pattern", "art.txt", "--preview", "p.svg"}), kExitSuccess);
    EXPECT_EQ(readFile("input.txt"), kWorkedExampleFile);
    const std::string svg = readFile("p.svg");
    EXPECT_TRUE(svg.starts_with("<?xml")) << svg.substr(0, 100);
    EXPECT_NE(svg.find("98.125 dot columns"), std::string::npos);
}

TEST_F(CommandLine, UnwritablePreviewIsAnErrorAfterTheCodeFile)
{
    fs::create_directory("p.svg");
    EXPECT_EQ(run({"--speed", "1500", "--radius", "50", "--pattern", "art.txt", "--preview", "p.svg"}), kExitFailure);
    EXPECT_EQ(err.str(), "Cannot write p.svg: Is a directory.\n");
    EXPECT_EQ(readFile("input.txt"), kWorkedExampleFile);
}

TEST_F(CommandLine, DumpGivesBackThePatternThatMadeTheFile)
{
    const std::string art = patternTextOf({1, 3, 9, 50, 140, 274, 280});
    writeFile("art.txt", art);
    ASSERT_EQ(run({"--speed", "1500", "--radius", "50", "--pattern", "art.txt"}), kExitSuccess);
    out.str("");
    ASSERT_EQ(run({"--dump", "input.txt"}), kExitSuccess) << err.str();
    const std::string dumped = out.str();
    EXPECT_EQ("; made by the test\n" + dumped, art);

    // And the dump is a pattern that makes the same file again.
    const std::string first = readFile("input.txt");
    writeFile("dumped.txt", dumped);
    ASSERT_EQ(run({"--speed", "1500", "--radius", "50", "--pattern", "dumped.txt"}), kExitSuccess);
    EXPECT_EQ(readFile("input.txt"), first);
}

TEST_F(CommandLine, DumpRefusesAFileOfAnotherForm)
{
    writeFile("notes.txt", "hello\r\n");
    EXPECT_EQ(run({"--dump", "notes.txt"}), kExitFailure);
    EXPECT_EQ(err.str(), "notes.txt, line 1: expected a column closing \"delay_us(...);\" (not a code file of this program)\n");
    EXPECT_EQ(out.str(), "");
}

// The top rows of "Hi" from column 1: H, a dark column, then i with its dot
// in its middle column.
const std::string kHiTopRows = "#...#...#." + std::string(30, '.') + "\n" + "#...#....." + std::string(30, '.') + "\n";

TEST_F(CommandLine, TextPrintedAsAPatternFileMakesTheSameCodeAsTheText)
{
    ASSERT_EQ(run({"--text", "Hi", "--print-pattern"}), kExitSuccess) << err.str();
    const std::string printed = out.str();
    EXPECT_TRUE(printed.starts_with(kHiTopRows)) << printed;
    EXPECT_EQ(err.str(), "");
    EXPECT_FALSE(fs::exists("input.txt"));

    writeFile("hi.txt", printed);
    ASSERT_EQ(run({"--speed", "1500", "--radius", "50", "--pattern", "hi.txt"}), kExitSuccess);
    const std::string fromFile = readFile("input.txt");
    ASSERT_EQ(run({"--speed", "1500", "--radius", "50", "--text", "Hi"}), kExitSuccess);
    EXPECT_EQ(readFile("input.txt"), fromFile);
    EXPECT_EQ(err.str(), "");
}

TEST_F(CommandLine, PrintPatternGivesAPatternFileBackWithoutItsComments)
{
    ASSERT_EQ(run({"--pattern", "art.txt", "--print-pattern"}), kExitSuccess);
    EXPECT_EQ("; made by the test\n" + out.str(), patternTextOf({1, 3, 9}));
}

TEST_F(CommandLine, TextColumnCountsFromOne)
{
    ASSERT_EQ(run({"--text", ".", "--text-column", "40", "--print-pattern"}), kExitSuccess);
    EXPECT_EQ(out.str(), patternTextOf({280}).substr(std::string("; made by the test\n").size()));
}

TEST_F(CommandLine, TextThatDoesNotFitOrHasNoGlyphIsDrawnAndSaidOnTheErrorStream)
{
    EXPECT_EQ(run({"--speed", "1500", "--radius", "50", "--text", "ΩHELLO WORLD", "--text-column", "2"}), kExitSuccess);
    EXPECT_EQ(out.str(), "407.643312101911\n98.125\n");
    EXPECT_EQ(err.str(), "ledcodegen-cli: no glyph for 'Ω'; drawn as a box\n"
                         "ledcodegen-cli: the text needs 69 columns from column 2, 30 more than there are; "
                         "'WORLD' does not fit\n");
    EXPECT_TRUE(fs::exists("input.txt"));
}

TEST_F(CommandLine, TextColumnOutsideTheGridIsAUsageError)
{
    for (const char* column : {"0", "41", "", "x", "1x", "+3", " 3", "99999999999"}) {
        err.str("");
        EXPECT_EQ(run({"--text", "A", "--text-column", column, "--print-pattern"}), kExitUsage) << column;
        EXPECT_TRUE(err.str().starts_with("ledcodegen-cli: --text-column needs a column from 1 to 40")) << err.str();
    }
    EXPECT_EQ(out.str(), "");
}

TEST_F(CommandLine, PrintPatternOfABadFileFailsWithoutPrinting)
{
    writeFile("bad.txt", "#\n");
    EXPECT_EQ(run({"--pattern", "bad.txt", "--print-pattern"}), kExitFailure);
    EXPECT_TRUE(err.str().starts_with("bad.txt, line 1")) << err.str();
    EXPECT_EQ(out.str(), "");
}

TEST_F(CommandLine, UsageErrorsExitWithTwoAndAHint)
{
    EXPECT_EQ(run({"--speed", "1500", "--radius", "50"}), kExitUsage);
    EXPECT_EQ(err.str(), "ledcodegen-cli: missing option --pattern\nTry 'ledcodegen-cli --help' for more information.\n");
    err.str("");
    EXPECT_EQ(run({"--speed", "1500", "--radius", "50", "--pattern", "art.txt", "--separator", "ab"}), kExitUsage);
    EXPECT_TRUE(err.str().starts_with("ledcodegen-cli: --separator needs one character")) << err.str();
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(fs::exists("input.txt"));
}

TEST_F(CommandLine, HelpAndVersionGoToStandardOutput)
{
    EXPECT_EQ(run({"--help"}), kExitSuccess);
    EXPECT_TRUE(out.str().starts_with("Usage: ledcodegen-cli --speed RPM")) << out.str();
    EXPECT_NE(out.str().find("from 0.01 to 10000 mm"), std::string::npos);
    out.str("");
    EXPECT_EQ(run({"--version"}), kExitSuccess);
    EXPECT_TRUE(out.str().starts_with("ledcodegen-cli ")) << out.str();
    EXPECT_EQ(err.str(), "");
}

} // namespace

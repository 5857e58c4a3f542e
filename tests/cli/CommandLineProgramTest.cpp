#include "ScratchFolder.h"
#include "TextArt.h"
#include "WorkedExample.h"

#include "cli/CommandLineProgram.h"
#include "core/Errors.h"
#include "host/GenerateCommand.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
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
    // The speed and radius stay as text, so the window's command does its own parsing and meets
    // the same spaces, signs and exponents that the command line gets.
    TickedCellsView(std::string speed, std::string radius, std::set<int> litCells)
        : speed_(std::move(speed)), radius_(std::move(radius)), litCells_(std::move(litCells)) {}
    std::string readSpeedText() override { return speed_; }
    std::string readRadiusText() override { return radius_; }
    // Both show methods append to one list, so the order of the calls is recorded too: the
    // comparison with standard output expects the period at index 0 and the count at index 1.
    void showPointPeriod(const std::string& text) override { shown.push_back(text); }
    void showPointCount(const std::string& text) override { shown.push_back(text); }
    // Cells are numbered from 1, down each column of 7 and then on to the next column, up to 280
    // for 40 columns.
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
    // The grid is 7 rows of 40 characters, stored by row, while the cell numbers run by column.
    // Cell 9 gives row (9-1) % 7 = 1 and column (9-1) / 7 = 1, both from zero, so it is the second
    // row of the second column. A number outside 1 to 280 would index past the rows or the
    // strings.
    std::vector<std::string> rows(7, std::string(40, '.'));
    for (int k : litCells) rows[(k - 1) % 7][(k - 1) / 7] = '#';
    std::string text = "; made by the test\n";
    for (const auto& row : rows) text += row + "\n";
    return text;
}

// The fixture is built anew for each test, so streams and separator start fresh; within one test
// they carry over from run to run.
class CommandLine : public ScratchFolder {
protected:
    // Setting new text with str() does not clear an end-of-file state left by an earlier read, so
    // a test that reads standard input twice would also have to call clear().
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    // Stands for the separator the system's locale would supply. It is read at each run, so a test
    // changes it before calling run.
    DecimalSeparator localeSeparator = DecimalSeparator::dot();

    int run(const std::vector<std::string>& arguments)
    {
        // The streams are handed over by reference, which is why the test can look at them
        // afterwards; the returned number is what the process would exit with.
        return led::cli::runCommandLine(arguments, localeSeparator, {in, out, err});
    }

    void SetUp() override
    {
        // This override replaces the base class's set-up, so it has to call it itself, and first,
        // before any file is written.
        ScratchFolder::SetUp();
        // The worked example's cells: 1 and 3 in the first column, 9 in the second. A test that
        // needs another pattern overwrites this file.
        writeFile("art.txt", patternTextOf({1, 3, 9}));
    }
};

TEST_F(CommandLine, WritesTheWorkedExampleByteForByte)
{
    // Without --output the code goes to input.txt in the current folder.
    EXPECT_EQ(run({"--speed", "1500", "--radius", "50", "--pattern", "art.txt"}), kExitSuccess);
    // At 1500 rpm a turn takes 40 ms, and 40000 us / 98.125 columns = 407.643312101911 us a
    // column. The period comes first, then the column count, one number a line.
    EXPECT_EQ(out.str(), "407.643312101911\n98.125\n");
    EXPECT_EQ(err.str(), kWorkedExampleWarning);
    EXPECT_EQ(readFile("input.txt"), kWorkedExampleFile);
}

// One set of inputs, given to both front ends in the same textual form.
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
    // The command line writes to cli.txt because the window's command writes input.txt; with one
    // name for both, the second run would overwrite the first and the comparison would prove
    // nothing.
    ASSERT_EQ(run({"--speed", c.speed, "--radius", c.radius, "--pattern", "art.txt", "--output", "cli.txt"}),
              kExitSuccess) << err.str();
    TickedCellsView window(c.speed, c.radius, c.litCells);
    // Both sides use the dot separator: the fixture's default here and the explicit one for the
    // window.
    led::GenerateCommand(DecimalSeparator::dot()).run(window);
    EXPECT_EQ(readFile("cli.txt"), readFile("input.txt"));
    EXPECT_EQ(out.str(), window.shown[0] + "\n" + window.shown[1] + "\n");
}

std::set<int> everyThirdCell()
{
    std::set<int> cells;
    // 1, 4, 7 and so on up to 280 = 1 + 3 * 93, which makes 94 cells. As 3 and 7 share no factor,
    // the lit cells wander through all seven rows instead of staying in a few.
    for (int k = 1; k <= 280; k += 3) cells.insert(k);
    return cells;
}

// Beside the worked example the inputs cover spaces around a number, a negative speed, an empty
// pattern, both spellings of the exponent, and the grid's last cell, 280.
INSTANTIATE_TEST_SUITE_P(Inputs, SameAsWindow,
                         ::testing::Values(SameAsWindowCase{"1500", "50", {1, 3, 9}},
                                           SameAsWindowCase{" 600 ", "16", {7, 14, 280}},
                                           SameAsWindowCase{"-1500", "50", {7}},
                                           SameAsWindowCase{"3000", "40", {}},
                                           SameAsWindowCase{"1e-9", "1E3", everyThirdCell()}));

TEST_F(CommandLine, UsesTheLocaleSeparatorUnlessOverridden)
{
    // The separator applies both ways: the speed is typed with a comma and the two results are
    // printed with one.
    localeSeparator = DecimalSeparator(",");
    EXPECT_EQ(run({"--speed", "1500,0", "--radius", "50", "--pattern", "art.txt"}), kExitSuccess);
    EXPECT_EQ(out.str(), "407,643312101911\n98,125\n");
    // Without this the second comparison would also see the numbers of the first run.
    out.str("");
    // The locale still says comma, so accepting 1500.0 and printing dots shows that the option
    // wins for input and output alike.
    EXPECT_EQ(run({"--speed", "1500.0", "--radius", "50", "--pattern", "art.txt", "--separator", "."}), kExitSuccess);
    EXPECT_EQ(out.str(), "407.643312101911\n98.125\n");
}

// The name becomes part of the test's name, so it must be unique in its table and made of letters
// and digits only; the same holds for the other named tables below.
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
    // Status 1 is for input that is well formed as a command but cannot be carried out; mistakes
    // in the options themselves give the usage status instead.
    EXPECT_EQ(run(GetParam().arguments), kExitFailure);
    EXPECT_EQ(err.str(), GetParam().message + "\n");
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(fs::exists("input.txt"));
}

// The order of checks matters in some cases. A speed of 0 is reported as a division by zero
// although the radius is not a number, so the speed is worked out before the radius is judged.
// 1E-400 is below what a double can hold, yet it must be reported as an overflow and not as a
// division by zero. The attached form --speed= passes an empty value, which reaches the number
// parser. The preview's radius limit applies before the numbers are printed, as standard output
// must stay empty.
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
    // The same text as in art.txt, so the result can be held against the worked example's file; a
    // lone dash selects standard input.
    in.str(patternTextOf({1, 3, 9}));
    EXPECT_EQ(run({"--speed", "1500", "--radius", "50", "--pattern", "-"}), kExitSuccess);
    EXPECT_EQ(readFile("input.txt"), kWorkedExampleFile);
}

TEST_F(CommandLine, FileFailurePrintsTheNumbersFirstAsTheWindowShowsThem)
{
    // A folder of that name makes the write itself fail, after the input has been accepted and the
    // numbers worked out.
    fs::create_directory("input.txt"); // a folder where the file should go
    EXPECT_EQ(run({"--speed", "1500", "--radius", "50", "--pattern", "art.txt"}), kExitFailure);
    // The numbers are already out when the code file fails, so callers can see output together
    // with a failure status. A preview that fails prints none, as the preview comes earlier.
    EXPECT_EQ(out.str(), "407.643312101911\n98.125\n");
    EXPECT_EQ(err.str(), "Cannot write input.txt: File access denied.\n");
}

// The message names the file, as for the preview, and keeps the window's words.
TEST_F(CommandLine, CodeFileFailureNamesThePath)
{
    // The folder nodir does not exist. For the code file this reads "Invalid filename", while the
    // preview's failure for a missing folder uses the system's words.
    EXPECT_EQ(run({"--speed", "1500", "--radius", "50", "--pattern", "art.txt", "--output", "nodir/x.txt"}),
              kExitFailure);
    EXPECT_EQ(out.str(), "407.643312101911\n98.125\n");
    EXPECT_EQ(err.str(), "Cannot write nodir/x.txt: Invalid filename.\n");
}

TEST_F(CommandLine, WritesThePreviewBesideTheCodeFile)
{
    // Asking for a preview must leave the code file as it is without one, hence the comparison
    // with the same worked example.
    EXPECT_EQ(run({"--speed", "1500", "--radius", "50", "--pattern", "art.txt", "--preview", "p.svg"}), kExitSuccess);
    EXPECT_EQ(readFile("input.txt"), kWorkedExampleFile);
    const std::string svg = readFile("p.svg");
    EXPECT_TRUE(svg.starts_with("<?xml")) << svg.substr(0, 100);
    // The drawing is searched for one telling phrase and not compared whole, so its layout can
    // change without breaking this test.
    EXPECT_NE(svg.find("98.125 dot columns"), std::string::npos);
}

TEST_F(CommandLine, PreviewShowsTheTimedArcsAndWarnsOnTheStandardError)
{
    // Radius 20: 39.25 columns fit, and cell 280's column ends past the turn.
    writeFile("art.txt", patternTextOf({1, 280}));
    // The image spans 40 columns where 39.25 fit, and 40 / 39.25 = 101.9%. The period follows in
    // the same way: 40000 us / 39.25 = 1019.108 us.
    EXPECT_EQ(run({"--speed", "1500", "--radius", "20", "--pattern", "art.txt", "--preview", "p.svg", "--anticlockwise"}),
              kExitSuccess);
    EXPECT_EQ(out.str(), "1019.10828025478\n39.25\n");
    // Warnings do not change the status: the run succeeds, and the numbers on standard output stay
    // free of them. The comparison also fixes the order of the two warnings.
    EXPECT_EQ(err.str(), "warning: Only 39.25 columns fit in a turn and the image takes 101.9% of it, so it overlaps "
                         "itself.\n"
                         "warning: One pass of the code takes 47.181 ms, longer than a turn (40 ms), so the display "
                         "misses index pulses and the image jumps.\n");
    const std::string svg = readFile("p.svg");
    // Cell 280 must still be drawn as lit although its column runs past the full turn.
    EXPECT_NE(svg.find("<path class=\"lit\" data-cell=\"280\""), std::string::npos);
    EXPECT_NE(svg.find("anticlockwise</title>"), std::string::npos);
}

TEST_F(CommandLine, WarningsUseTheSeparator)
{
    // 600 turns a minute are 10 a second, under the 20 that the warning names. The flicker warning
    // comes before the one that the worked example gives.
    EXPECT_EQ(run({"--speed", "600", "--radius", "50", "--pattern", "art.txt", "--preview", "p.svg", "--separator",
                   ","}),
              kExitSuccess);
    EXPECT_EQ(err.str(), "warning: Only 10 turns a second, fewer than 20: the image flickers.\n" + kWorkedExampleWarning);
    writeFile("art.txt", patternTextOf({1}));
    err.str("");
    // At 98.125 columns for 50 mm, a radius of 2000,5 mm has about 3926 columns. A turn at 60000
    // rpm lasts 1000 us, so a column gets about 0.25 us, which is cut to 0 in whole microseconds.
    EXPECT_EQ(run({"--speed", "60000", "--radius", "2000,5", "--pattern", "art.txt", "--preview", "p.svg",
                   "--separator", ","}),
              kExitSuccess);
    // Only the percentage carries a fraction here, so it is the text that shows whether the comma
    // reached the warnings.
    EXPECT_NE(err.str().find("the image takes 142,1% of it"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("Each column is shown for 0 us"), std::string::npos) << err.str();
}

// The fault is a function because the table is built before the tests run, when the test's own
// folder is not set up yet; the test calls it at the right moment.
struct PreviewFault {
    std::string name;
    std::string previewPath;
    std::function<void()> inject;
    std::string message;
};

class UnwritablePreview : public CommandLine, public ::testing::WithParamInterface<PreviewFault> {};

// The preview is written before the code file is touched, so a preview that
// cannot be written leaves the earlier code file as it was, and nothing is
// printed.
TEST_P(UnwritablePreview, LeavesTheCodeFileAsItWas)
{
    const PreviewFault& fault = GetParam();
    // An existing code file with known content makes two kinds of damage visible: a rewrite, and a
    // truncation before the failure.
    writeFile("input.txt", "earlier\r\n");
    // Runs after the fixture's set-up, so a case may rely on art.txt being there.
    fault.inject();
    EXPECT_EQ(run({"--speed", "1500", "--radius", "50", "--pattern", "art.txt", "--preview", fault.previewPath}),
              kExitFailure);
    EXPECT_EQ(err.str(), fault.message + "\n");
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(readFile("input.txt"), "earlier\r\n");
}

// Three different system errors: the target is a folder, its parent is missing, or its parent is a
// regular file. The last uses art.txt from the set-up as the parent.
INSTANTIATE_TEST_SUITE_P(
    Faults, UnwritablePreview,
    ::testing::Values(
        PreviewFault{"DirectoryInItsPlace", "p.svg", [] { fs::create_directory("p.svg"); },
                     "Cannot write p.svg: Is a directory."},
        PreviewFault{"MissingFolder", "missing/dir/p.svg", [] {}, "Cannot write missing/dir/p.svg: No such file or directory."},
        PreviewFault{"FolderIsAFile", "art.txt/p.svg", [] {}, "Cannot write art.txt/p.svg: Not a directory."}),
    [](const auto& info) { return info.param.name; });

// A device takes both outputs: nothing written to it can overwrite the other.
TEST_F(CommandLine, BothOutputsMayBeDiscarded)
{
    // The same path twice would be a usage error for an ordinary file, so the check for shared
    // files has to make an exception for a device.
    EXPECT_EQ(run({"--speed", "1500", "--radius", "50", "--pattern", "art.txt", "--output", "/dev/null", "--preview",
                   "/dev/null"}),
              kExitSuccess)
        << err.str();
    EXPECT_EQ(out.str(), "407.643312101911\n98.125\n");
}

// Saving through a link whose file is not there yet creates that file and
// keeps the link.
TEST_F(CommandLine, APreviewThroughALinkToANewFileKeepsTheLink)
{
    // The link is made first and points to nothing at that moment, which a symbolic link allows.
    // Its target is relative to the folder that holds the link.
    fs::create_symlink("pictures/p.svg", "p-link.svg");
    fs::create_directory("pictures");
    ASSERT_EQ(run({"--speed", "1500", "--radius", "50", "--pattern", "art.txt", "--preview", "p-link.svg"}),
              kExitSuccess)
        << err.str();
    // Replacing the link itself with a regular file would fail here, even if the drawing were
    // complete.
    EXPECT_TRUE(fs::is_symlink("p-link.svg"));
    EXPECT_TRUE(readFile("pictures/p.svg").starts_with("<?xml"));
}

TEST_F(CommandLine, APreviewOverAnOldOneReplacesItWhole)
{
    // Far longer than the new drawing is expected to be, so writing over the old file without
    // cutting it would leave a run of x at the end.
    writeFile("p.svg", std::string(100000, 'x'));
    ASSERT_EQ(run({"--speed", "1500", "--radius", "50", "--pattern", "art.txt", "--preview", "p.svg"}), kExitSuccess);
    const std::string svg = readFile("p.svg");
    EXPECT_TRUE(svg.starts_with("<?xml")) << svg.substr(0, 100);
    // The needle is 11 letters x in a row: long enough not to turn up in ordinary markup, short
    // enough to catch a small leftover.
    EXPECT_EQ(svg.find('x' + std::string(10, 'x')), std::string::npos) << "a tail of the old preview is left";
    // The three entries are art.txt, input.txt and p.svg; the iterator leaves out the dot entries.
    // A fourth would be something the program forgot to remove.
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 3) << "a temporary file is left";
}

struct SharedFileCase {
    std::string name;
    std::function<void()> make; // links and files in the folder besides art.txt
    std::vector<std::string> files; // the options after --speed, --radius (and --pattern unless given)
    std::string message;            // after "ledcodegen-cli: "
};

class SharedFile : public CommandLine, public ::testing::WithParamInterface<SharedFileCase> {};

// Two of the pattern, the code file and the preview naming one file would
// have one overwrite the other: a usage error, before anything is read or
// written.
TEST_P(SharedFile, IsAUsageErrorThatTouchesNothing)
{
    const SharedFileCase& c = GetParam();
    // Must exist before make is called, since a hard link needs a file to link to. Its content
    // differs from generated code, so an overwrite would show.
    writeFile("code.txt", "earlier\r\n");
    c.make();
    std::vector<std::string> arguments = {"--speed", "1500", "--radius", "50"};
    // A case that is about the pattern brings its own --pattern; the others get the usual one, so
    // that the clash is the only mistake in the command.
    if (std::find(c.files.begin(), c.files.end(), "--pattern") == c.files.end()) {
        arguments.insert(arguments.end(), {"--pattern", "art.txt"});
    }
    arguments.insert(arguments.end(), c.files.begin(), c.files.end());
    // The snapshot maps each path to its content, taken after the links are made. Comparing whole
    // maps catches changed content as well as files added or removed.
    std::map<fs::path, std::string> before;
    for (const auto& entry : fs::directory_iterator(".")) before[entry.path()] = readFile(entry.path());

    EXPECT_EQ(run(arguments), kExitUsage);
    EXPECT_EQ(err.str(), "ledcodegen-cli: " + c.message + "\nTry 'ledcodegen-cli --help' for more information.\n");
    EXPECT_EQ(out.str(), "");
    std::map<fs::path, std::string> after;
    for (const auto& entry : fs::directory_iterator(".")) after[entry.path()] = readFile(entry.path());
    EXPECT_EQ(after, before);
}

// Comparing the names as typed is not enough: new.txt and ./new.txt name one file that does not
// exist yet, a hard link has a different path to the same file, and a symbolic link may point to a
// file still to be made. The default name input.txt takes part as well, and the message then says
// "the code file" since no option was typed. A pattern clash counts although the pattern is only
// read, because writing the output would destroy it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SharedFile,
    ::testing::Values(
        SharedFileCase{"SameName", [] {}, {"--output", "code.txt", "--preview", "code.txt"},
                       "--output 'code.txt' and --preview 'code.txt' are the same file"},
        SharedFileCase{"NewFileTwoSpellings", [] {}, {"--output", "new.txt", "--preview", "./new.txt"},
                       "--output 'new.txt' and --preview './new.txt' are the same file"},
        SharedFileCase{"HardLink", [] { fs::create_hard_link("code.txt", "p.svg"); },
                       {"--output", "code.txt", "--preview", "p.svg"},
                       "--output 'code.txt' and --preview 'p.svg' are the same file"},
        SharedFileCase{"SymbolicLink", [] { fs::create_symlink("code.txt", "p.svg"); },
                       {"--output", "code.txt", "--preview", "p.svg"},
                       "--output 'code.txt' and --preview 'p.svg' are the same file"},
        SharedFileCase{"LinkToAFileNotYetMade", [] { fs::create_symlink("new.txt", "p.svg"); },
                       {"--output", "new.txt", "--preview", "p.svg"},
                       "--output 'new.txt' and --preview 'p.svg' are the same file"},
        SharedFileCase{"BothDash", [] {}, {"--output", "-", "--preview", "-"},
                       "--output '-' and --preview '-' are the same file"},
        SharedFileCase{"PreviewOverTheDefaultCodeFile", [] {}, {"--preview", "input.txt"},
                       "the code file 'input.txt' and --preview 'input.txt' are the same file"},
        SharedFileCase{"CodeFileOverThePattern", [] {}, {"--output", "art.txt"},
                       "--output 'art.txt' and --pattern 'art.txt' are the same file"},
        SharedFileCase{"DefaultCodeFileOverThePattern", [] { fs::copy_file("art.txt", "input.txt"); },
                       {"--pattern", "input.txt"},
                       "the code file 'input.txt' and --pattern 'input.txt' are the same file"},
        SharedFileCase{"PreviewOverThePattern", [] { fs::create_symlink("art.txt", "art-link.txt"); },
                       {"--preview", "art-link.txt"},
                       "--preview 'art-link.txt' and --pattern 'art.txt' are the same file"}),
    [](const auto& info) { return info.param.name; });

// The status is part of the case because the same escaping applies to failures, usage errors and
// notes of a successful run.
struct EchoCase {
    std::string name;
    std::vector<std::string> arguments;
    std::string artFile; // art.txt's content, when not the worked example's
    int status;
    std::string message; // the whole standard error
};

class EscapedEcho : public CommandLine, public ::testing::WithParamInterface<EchoCase> {};

// What the user typed or the file holds is shown, but its control characters
// cannot act on the terminal.
TEST_P(EscapedEcho, ShowsControlCharactersWrittenOut)
{
    const EchoCase& c = GetParam();
    // Empty means "keep the set-up's art.txt", so a case cannot ask for an empty pattern file
    // through this field.
    if (!c.artFile.empty()) writeFile("art.txt", c.artFile);
    EXPECT_EQ(run(c.arguments), c.status);
    EXPECT_EQ(err.str(), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EscapedEcho,
    ::testing::Values(
        EchoCase{"EscapeSequenceAsSpeed", {"--speed", "\x1b[2J\x1b[31m", "--radius", "50", "--pattern", "art.txt"}, "",
                 kExitFailure, "'\\x1b[2J\\x1b[31m' is not a valid floating point value.\n"},
        EchoCase{"C1ControlAsRadius", {"--speed", "1500", "--radius", "\xc2\x9b" "2J", "--pattern", "art.txt"}, "",
                 kExitFailure, "'\\u009b2J' is not a valid floating point value.\n"},
        EchoCase{"PrintableTextUnchanged", {"--speed", "Ж\\x1b", "--radius", "50", "--pattern", "art.txt"}, "",
                 kExitFailure, "'Ж\\x1b' is not a valid floating point value.\n"},
        EchoCase{"CrOnlyPatternFile", {"--speed", "1500", "--radius", "50", "--pattern", "art.txt"},
                 std::string(40, '.') + "\r" + std::string(40, '.') + "\r", kExitFailure,
                 "art.txt, line 1, column 41: \"\\r\" is neither \"#\" (lit) nor \".\" (dark)\n"},
        EchoCase{"ControlCharacterInAFileName", {"--speed", "1500", "--radius", "50", "--pattern", "no\rne.txt"}, "",
                 kExitFailure, "Cannot read no\\rne.txt: No such file or directory.\n"},
        EchoCase{"TitleSequenceAsAnOption", {"--\x1b]0;owned\x07"}, "", kExitUsage,
                 "ledcodegen-cli: unknown option '--\\x1b]0;owned\\x07'\nTry 'ledcodegen-cli --help' for more "
                 "information.\n"},
        EchoCase{"TextThatDoesNotFit", {"--print-pattern", "--text", "AAAAAAA\x1b[2J\rX"}, "", kExitSuccess,
                 "ledcodegen-cli: no glyph for 'U+001B', '[', 'U+000D'; drawn as a box\n"
                 "ledcodegen-cli: the text needs 77 columns from column 1, 37 more than there are; "
                 "'A\\x1b[2J\\rX' does not fit\n"},
        EchoCase{"LongTextThatDoesNotFit", {"--print-pattern", "--text", std::string(200, 'W')}, "", kExitSuccess,
                 "ledcodegen-cli: the text needs 1199 columns from column 1, 1159 more than there are; '" +
                     std::string(40, 'W') + "...' does not fit\n"}),
    [](const auto& info) { return info.param.name; });

// The window's error box shows plain text, so the command keeps the message
// exactly as it is; only the command line writes it out.
TEST_F(CommandLine, TheWindowsMessageKeepsControlCharacters)
{
    // Calls the window's command directly, without the command line around it, so the text seen is
    // the one before any escaping.
    TickedCellsView window("\x1b[2J", "50", {1});
    try {
        led::GenerateCommand(DecimalSeparator::dot()).run(window);
        // Without this line a run that throws nothing would pass the test in silence.
        ADD_FAILURE() << "no error";
    } catch (const led::EConvertError& error) {
        // The message has no full stop; the one seen in the command line's output is not part of
        // it.
        EXPECT_EQ(error.message(), "'\x1b[2J' is not a valid floating point value");
    }
}

TEST_F(CommandLine, DumpGivesBackThePatternThatMadeTheFile)
{
    // Beside the example's cells, the pattern has cells in the middle and two in the last column:
    // 274 at its top and 280 at its bottom.
    const std::string art = patternTextOf({1, 3, 9, 50, 140, 274, 280});
    writeFile("art.txt", art);
    ASSERT_EQ(run({"--speed", "1500", "--radius", "50", "--pattern", "art.txt"}), kExitSuccess);
    // Drops the two numbers of the generating run, so that only the dump is compared.
    out.str("");
    ASSERT_EQ(run({"--dump", "input.txt"}), kExitSuccess) << err.str();
    const std::string dumped = out.str();
    // The code file does not hold the pattern's comment, so the dump lacks that line and it is put
    // back for the comparison.
    EXPECT_EQ("; made by the test\n" + dumped, art);

    // And the dump is a pattern that makes the same file again.
    const std::string first = readFile("input.txt");
    // The text was copied before this run, so the numbers now added to standard output do not
    // matter.
    writeFile("dumped.txt", dumped);
    ASSERT_EQ(run({"--speed", "1500", "--radius", "50", "--pattern", "dumped.txt"}), kExitSuccess);
    EXPECT_EQ(readFile("input.txt"), first);
}

TEST_F(CommandLine, DumpRefusesAFileOfAnotherForm)
{
    writeFile("notes.txt", "hello\r\n");
    // An unknown form is a failure at a given line and not a usage error: the command was right,
    // the file was not. Nothing of a partial dump may be printed.
    EXPECT_EQ(run({"--dump", "notes.txt"}), kExitFailure);
    EXPECT_EQ(err.str(), "notes.txt, line 1: expected a column closing \"delay_us(...);\" (not a code file of this program)\n");
    EXPECT_EQ(out.str(), "");
}

// The top rows of "Hi" from column 1: H, a dark column, then i with its dot
// in its middle column.
const std::string kHiTopRows = "#...#...#." + std::string(30, '.') + "\n" + "#...#....." + std::string(30, '.') + "\n";

TEST_F(CommandLine, TextPrintedAsAPatternFileMakesTheSameCodeAsTheText)
{
    // --print-pattern needs neither speed nor radius and makes no code file, which the check for
    // input.txt confirms.
    ASSERT_EQ(run({"--text", "Hi", "--print-pattern"}), kExitSuccess) << err.str();
    const std::string printed = out.str();
    EXPECT_TRUE(printed.starts_with(kHiTopRows)) << printed;
    EXPECT_EQ(err.str(), "");
    EXPECT_FALSE(fs::exists("input.txt"));

    writeFile("hi.txt", printed);
    ASSERT_EQ(run({"--speed", "1500", "--radius", "50", "--pattern", "hi.txt"}), kExitSuccess);
    const std::string fromFile = readFile("input.txt");
    // Overwrites the input.txt of the run before, which is why that content was saved first.
    ASSERT_EQ(run({"--speed", "1500", "--radius", "50", "--text", "Hi"}), kExitSuccess);
    EXPECT_EQ(readFile("input.txt"), fromFile);
    // The error stream was never cleared, so this covers all three runs: neither the text nor the
    // printed pattern may cause a note or a warning.
    EXPECT_EQ(err.str(), "");
}

TEST_F(CommandLine, PrintPatternGivesAPatternFileBackWithoutItsComments)
{
    // Printing drops comments but must keep the cells, so adding the comment line back gives the
    // original file.
    ASSERT_EQ(run({"--pattern", "art.txt", "--print-pattern"}), kExitSuccess);
    EXPECT_EQ("; made by the test\n" + out.str(), patternTextOf({1, 3, 9}));
}

TEST_F(CommandLine, TextColumnCountsFromOne)
{
    // The full stop lights a single cell in the bottom row. In column 40 that is cell 39 * 7 + 7 =
    // 280, the last one; counting from 0 would put it off the grid.
    ASSERT_EQ(run({"--text", ".", "--text-column", "40", "--print-pattern"}), kExitSuccess);
    EXPECT_EQ(out.str(), patternTextOf({280}).substr(std::string("; made by the test\n").size()));
}

TEST_F(CommandLine, TextThatDoesNotFitOrHasNoGlyphIsDrawnAndSaidOnTheErrorStream)
{
    // Starting at column 2, each letter takes 5 columns and a gap: the box is at 2 to 6 and the O
    // of HELLO ends at column 36. The space fills 38 to 40, so the W would start at 42 and the
    // whole second word is left out. The total is 11 * 5 + 3 + 11 gaps = 69, against 39 columns
    // from column 2 on.
    EXPECT_EQ(run({"--speed", "1500", "--radius", "50", "--text", "ΩHELLO WORLD", "--text-column", "2"}), kExitSuccess);
    EXPECT_EQ(out.str(), "407.643312101911\n98.125\n");
    // Notes about the text come before the warnings on timing. None of them changes the status,
    // and the code file is still written.
    EXPECT_EQ(err.str(), "ledcodegen-cli: no glyph for 'Ω'; drawn as a box\n"
                         "ledcodegen-cli: the text needs 69 columns from column 2, 30 more than there are; "
                         "'WORLD' does not fit\n"
                         "warning: The last column, column 36, has no closing of its own: its LEDs stay lit through "
                         "the closing block's 1421 us, so it smears along the disc.\n");
    EXPECT_TRUE(fs::exists("input.txt"));
}

// Thousands of characters without a glyph: ten named, the rest counted, and
// each hidden character written out.
TEST_F(CommandLine, ALongListOfCharactersWithoutAGlyphIsShortened)
{
    // Sixteen different characters, the last of them invisible. With the 3000 added below there
    // are 3016, so after ten named ones 3006 remain.
    std::string text = "[]{}<>@#$&*_^~|\u202e";
    for (char32_t c = U'\u4e00'; c < U'\u4e00' + 3000; ++c) {
        // Builds the three-byte UTF-8 form by hand, which fits the range used here: U+4E00 becomes
        // E4 B8 80. The first byte takes the top 4 bits, the other two take 6 bits each.
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
    EXPECT_EQ(run({"--text", text, "--print-pattern"}), kExitSuccess);
    // Only the first line is compared, as such a long text can bring further notes about its
    // width.
    const std::string firstLine = err.str().substr(0, err.str().find('\n') + 1);
    EXPECT_EQ(firstLine, "ledcodegen-cli: no glyph for '[', ']', '{', '}', '<', '>', '@', '#', '$', '&' and 3006 more; "
                         "drawn as a box\n");
    err.str("");
    // In the long text the invisible character falls among those merely counted, so a short text
    // is needed to see how it is named.
    EXPECT_EQ(run({"--text", "A\u202e\u200dB", "--print-pattern"}), kExitSuccess);
    EXPECT_EQ(err.str(), "ledcodegen-cli: no glyph for 'U+202E', 'U+200D'; drawn as a box\n");
}

TEST_F(CommandLine, TextColumnOutsideTheGridIsAUsageError)
{
    // Just outside both ends, empty, not a number, and forms that a lenient parser would take:
    // trailing letters, a plus sign, a leading space. The last value is too large for a 32-bit
    // integer.
    for (const char* column : {"0", "41", "", "x", "1x", "+3", " 3", "99999999999"}) {
        // The check looks at the start of the stream, so the previous value's message has to go
        // first.
        err.str("");
        EXPECT_EQ(run({"--text", "A", "--text-column", column, "--print-pattern"}), kExitUsage) << column;
        EXPECT_TRUE(err.str().starts_with("ledcodegen-cli: --text-column needs a column from 1 to 40")) << err.str();
    }
    EXPECT_EQ(out.str(), "");
}

TEST_F(CommandLine, PrintPatternOfABadFileFailsWithoutPrinting)
{
    // One cell where a row needs 40. The pattern is checked before printing starts, so no part of
    // it may appear.
    writeFile("bad.txt", "#\n");
    EXPECT_EQ(run({"--pattern", "bad.txt", "--print-pattern"}), kExitFailure);
    EXPECT_TRUE(err.str().starts_with("bad.txt, line 1")) << err.str();
    EXPECT_EQ(out.str(), "");
}

TEST_F(CommandLine, UsageErrorsExitWithTwoAndAHint)
{
    // Each required option that is missing is named in the message; the hint line follows the
    // messages of this status.
    EXPECT_EQ(run({"--speed", "1500", "--radius", "50"}), kExitUsage);
    EXPECT_EQ(err.str(), "ledcodegen-cli: missing option --pattern\nTry 'ledcodegen-cli --help' for more information.\n");
    err.str("");
    EXPECT_EQ(run({"--speed", "1500", "--radius", "50", "--pattern", "art.txt", "--separator", "ab"}), kExitUsage);
    EXPECT_TRUE(err.str().starts_with("ledcodegen-cli: --separator needs one character")) << err.str();
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(fs::exists("input.txt"));
}

// Closing the last column changes the program and takes the smear warning away.
TEST_F(CommandLine, WritesTheFirmwareBesideTheCodeFile)
{
    // The option alters only the firmware, so input.txt must still match the worked example.
    EXPECT_EQ(run({"--speed", "1500", "--radius", "50", "--pattern", "art.txt", "--firmware", "main.c",
                   "--close-last-column"}),
              kExitSuccess);
    EXPECT_EQ(readFile("input.txt"), kWorkedExampleFile);
    const std::string program = readFile("main.c");
    EXPECT_NE(program.find("\n// The last column is closed after its own delay.\n"), std::string::npos) << program;
    // The delay is the period cut to whole microseconds, 407.64 to 407, not rounded up. It has to
    // stand right after cell 9 is switched, as that is the last lit cell.
    EXPECT_NE(program.find("\n        PORTB |= _BV(PB3); // cell 9\n        _delay_us(407);\n"), std::string::npos)
        << program;
    EXPECT_EQ(err.str(), "");
    // The chip's name is accepted in small letters and written in its usual form. This run leaves
    // out --close-last-column, so the warning returns; the stream was empty before, which makes
    // the later comparison exact.
    EXPECT_EQ(run({"--speed", "1500", "--radius", "50", "--pattern", "art.txt", "--firmware", "s.ino", "--target",
                   "arduino", "--mcu", "atmega328p", "--f-cpu", "8000000", "--sync", "int0"}),
              kExitSuccess);
    const std::string sketch = readFile("s.ino");
    EXPECT_NE(sketch.find("\n// Chip: ATmega328P at 8 MHz (F_CPU 8000000).\n"), std::string::npos) << sketch;
    // On this chip INT0 is pin PD2, so the int0 setting must show as a wait on that pin.
    EXPECT_NE(sketch.find("\n    while (PIND & _BV(PD2)) {\n"), std::string::npos) << sketch;
    EXPECT_NE(sketch.find("\nvoid loop()\n"), std::string::npos) << sketch;
    EXPECT_EQ(err.str(), kWorkedExampleWarning);
}

// The error field holds only the middle of the message; the test adds the program's name and the
// hint.
struct FirmwareUsageCase {
    std::string name;
    std::vector<std::string> options;
    std::string error;
};

class FirmwareUsage : public CommandLine, public ::testing::WithParamInterface<FirmwareUsageCase> {};

TEST_P(FirmwareUsage, IsRefusedBeforeAnythingIsWritten)
{
    std::vector<std::string> arguments = {"--speed", "1500", "--radius", "50", "--pattern", "art.txt"};
    // The base command is complete and valid by itself, so the added options are the only reason
    // for a refusal.
    arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
    EXPECT_EQ(run(arguments), kExitUsage);
    EXPECT_EQ(err.str(), "ledcodegen-cli: " + GetParam().error + "\nTry 'ledcodegen-cli --help' for more information.\n");
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(fs::exists("input.txt"));
    EXPECT_FALSE(fs::exists("main.c"));
}

// The clock must be one of the listed values, written in hertz, so 16MHz is refused although it
// names a listed speed. Settings of the firmware without --firmware are errors and not ignored.
// The shared-file rule covers the firmware and hex files too, including the default code file and
// two spellings of a name not yet on disk.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirmwareUsage,
    ::testing::Values(
        FirmwareUsageCase{"UnknownTarget", {"--firmware", "main.c", "--target", "avr"},
                          "--target needs c, arduino or display, not 'avr'"},
        FirmwareUsageCase{"UnknownChip", {"--firmware", "main.c", "--mcu", "attiny85"},
                          "--mcu needs ATmega8, ATmega88, ATmega168 or ATmega328P, not 'attiny85'"},
        FirmwareUsageCase{"ClockNotInTheTable", {"--firmware", "main.c", "--f-cpu", "16MHz"},
                          "--f-cpu needs 16000000, 20000000, 12000000, 8000000 or 1000000, not '16MHz'"},
        FirmwareUsageCase{"UnknownSync", {"--firmware", "main.c", "--sync", "int1"},
                          "--sync needs none or int0, not 'int1'"},
        FirmwareUsageCase{"HexWithoutFirmware", {"--hex", "main.hex"}, "--hex needs --firmware"},
        FirmwareUsageCase{"SettingWithoutFirmware", {"--close-last-column"}, "--close-last-column needs --firmware"},
        FirmwareUsageCase{"FirmwareOverTheCodeFile", {"--firmware", "input.txt"},
                          "the code file 'input.txt' and --firmware 'input.txt' are the same file"},
        FirmwareUsageCase{"HexOverTheFirmware", {"--firmware", "main.c", "--hex", "./main.c"},
                          "--firmware 'main.c' and --hex './main.c' are the same file"}),
    [](const auto& info) { return info.param.name; });

// -1500 rpm writes delay_us(-407) into the code file; no chip can wait that,
// so the run writes neither file.
TEST_F(CommandLine, TimingTheChipCannotWaitWritesNothing)
{
    // The same speed succeeds without --firmware, where the negative delay is simply written as
    // text. The status is a failure and not a usage error, because the problem lies in the
    // computed value.
    EXPECT_EQ(run({"--speed", "-1500", "--radius", "50", "--pattern", "art.txt", "--firmware", "main.c"}),
              kExitFailure);
    EXPECT_EQ(err.str(), "The column delay is negative (-407 us): a chip cannot wait a negative time.\n");
    // The timing is judged before anything is printed, unlike a code file that cannot be written,
    // where the numbers come first.
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(fs::exists("input.txt"));
    EXPECT_FALSE(fs::exists("main.c"));
}

// A separator that cannot be seen would break the one number a line.
TEST_F(CommandLine, AnUnseenSeparatorIsAUsageError)
{
    // Each pair holds the raw separator and its written-out form in the message. The literals
    // decay to pointers, so the three pairs have one type and can share a list.
    for (const auto& [separator, shown] : {std::pair{"\n", "\\n"}, std::pair{"\x1b", "\\x1b"},
                                           std::pair{"\u202e", "\\u202e"}}) {
        err.str("");
        EXPECT_EQ(run({"--speed", "1500", "--radius", "50", "--pattern", "art.txt", "--separator", separator}),
                  kExitUsage);
        EXPECT_EQ(err.str(), std::string("ledcodegen-cli: --separator needs one character, printable, that is not a "
                                         "digit, a sign, a space or E, not '") +
                                 shown + "'\nTry 'ledcodegen-cli --help' for more information.\n");
    }
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(fs::exists("input.txt"));
}

// A message quotes the start of a long value, not all of it.
TEST_F(CommandLine, AUsageErrorQuotesAtMostTheStartOfAValue)
{
    // 100000 digits are also far beyond any integer type, so the value has to be refused without
    // overflowing. The quote keeps the first 40 and marks the cut with three dots.
    EXPECT_EQ(run({"--text", "A", "--print-pattern", "--text-column", std::string(100000, '9')}), kExitUsage);
    EXPECT_EQ(err.str(), "ledcodegen-cli: --text-column needs a column from 1 to 40, not '" + std::string(40, '9') +
                             "...'\nTry 'ledcodegen-cli --help' for more information.\n");
}

// Both answers succeed without the options a normal run requires.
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

TEST_F(CommandLine, PatternTakesACodeFileThisProgramWrote)
{
    const std::string art = patternTextOf({1, 3, 9, 50, 140, 274, 280});
    writeFile("art.txt", art);
    ASSERT_EQ(run({"--speed", "1500", "--radius", "50", "--pattern", "art.txt"}), kExitSuccess);
    const std::string codeFile = readFile("input.txt");
    out.str("");
    // The same option accepts two kinds of file, so the program has to tell a code file from text
    // art by its content; the name says nothing.
    ASSERT_EQ(run({"--pattern", "input.txt", "--print-pattern"}), kExitSuccess) << err.str();
    EXPECT_EQ("; made by the test\n" + out.str(), art);

    // From the standard input too, and a code file read back makes the same code file.
    in.str(codeFile);
    // Written to another name so that the new file can be compared with the first one.
    ASSERT_EQ(run({"--speed", "1500", "--radius", "50", "--pattern", "-", "--output", "again.txt"}), kExitSuccess);
    EXPECT_EQ(readFile("again.txt"), codeFile);

    // One meant as code but spoilt is refused by line, as --dump refuses it.
    writeFile("spoilt.txt", "//1\r\nPORTB.5=1;\r\n");
    EXPECT_EQ(run({"--pattern", "spoilt.txt", "--print-pattern"}), kExitFailure);
    EXPECT_TRUE(err.str().starts_with("spoilt.txt, line 2: ")) << err.str();
}

TEST_F(CommandLine, PatternSendsAPictureToImage)
{
    // The length is given because the data holds zero bytes; without it the string would end after
    // the 8 bytes of the signature. There is no image behind the header, so the refusal has to
    // rest on these first bytes.
    writeFile("logo.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    EXPECT_EQ(run({"--speed", "1500", "--radius", "50", "--pattern", "logo.png"}), kExitUsage);
    EXPECT_EQ(err.str(), "ledcodegen-cli: --pattern 'logo.png' is a picture: give it with --image\n"
                         "Try 'ledcodegen-cli --help' for more information.\n");
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(fs::exists("input.txt"));
}

// A white picture of width x height pixels with black boxes {x, y, width, height}.
void writePicture(const std::string& path, int width, int height, const std::vector<QRect>& blocks)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (const QRect& block : blocks) {
        // The bottom and right of a QRect are the last pixels inside it, top + height - 1 and left
        // + width - 1, so both loops include them. Boxes must lie within the picture.
        for (int y = block.top(); y <= block.bottom(); ++y) {
            for (int x = block.left(); x <= block.right(); ++x) picture.setPixel(x, y, qRgb(0, 0, 0));
        }
    }
    ASSERT_TRUE(picture.save(QString::fromStdString(path), "PNG"));
}

// The err field is the whole standard error; an empty one means that nothing was lost and nothing
// may be said.
struct PictureCase {
    std::string name;
    int width;
    int height;
    std::vector<QRect> blocks;
    std::vector<std::string> options;
    std::string art;
    std::string err;
};

class PictureImport : public CommandLine, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PictureImport, CropsFitsAndSaysWhatWasLost)
{
    const PictureCase& expected = GetParam();
    writePicture("picture.png", expected.width, expected.height, expected.blocks);
    std::vector<std::string> arguments = {"--image", "picture.png", "--print-pattern"};
    arguments.insert(arguments.end(), expected.options.begin(), expected.options.end());
    // Losing part of a picture is a note and not a failure, so even the cases that cut or drop ink
    // expect success.
    EXPECT_EQ(run(arguments), kExitSuccess) << err.str();
    EXPECT_EQ(out.str(), expected.art);
    EXPECT_EQ(err.str(), expected.err);
}

std::vector<QRect> thinLines()
{
    std::vector<QRect> lines;
    // Seven lines at y = 0, 10 and so on to 60, each 20 pixels wide and 1 high. Cropped to the ink
    // the picture is 20 x 61.
    for (int y = 0; y < 70; y += 10) lines.emplace_back(0, y, 20, 1);
    return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureImport,
    ::testing::Values(
        PictureCase{"CroppedToTheInk", 12, 9, {QRect(3, 1, 4, 7)}, {}, artRows("####"), ""},
        PictureCase{"MarginsKept", 12, 9, {QRect(3, 1, 4, 7)}, {"--keep-margins"}, artRows("..###", 1, 5), ""},
        PictureCase{"WideFittedToTheHeightIsCut", 100, 7, {QRect(0, 0, 100, 7)}, {}, artRows(std::string(40, '#')),
                    "ledcodegen-cli: the picture is scaled to 100 x 7 cells, 1 pixel to a cell; the 60 columns "
                    "past the grid's right edge are left out (--fit width fits them in)\n"},
        PictureCase{"WideFittedToTheWidth", 100, 7, {QRect(0, 0, 100, 7)}, {"--fit", "width"},
                    artRows(std::string(40, '#'), 2, 4), ""},
        PictureCase{"TallFittedToTheWidthIsCut", 10, 20, {QRect(0, 0, 10, 20)}, {"--fit=width"},
                    artRows(std::string(40, '#')),
                    "ledcodegen-cli: the picture is scaled to 40 x 80 cells, 0.25 pixels to a cell; 73 rows above "
                    "and below the grid are left out (--fit height fits them in)\n"},
        PictureCase{"ThinStrokesShrunkAway", 20, 70, thinLines(), {}, artRows(""),
                    "ledcodegen-cli: the picture is scaled to 2 x 7 cells, 8.71 pixels to a cell, and only 0% of "
                    "its ink falls in cells that light, less than half: its strokes are too thin at this size (a "
                    "higher --threshold lights more)\n"},
        PictureCase{"ThinStrokesWithAHigherThreshold", 20, 70, thinLines(), {"--threshold", "90"},
                    artRows("##"), ""}),
    [](const auto& info) { return info.param.name; });

TEST_F(CommandLine, FitIsHeightOrWidth)
{
    // The picture itself is valid, so the refusal can only come from the value of --fit.
    writePicture("picture.png", 4, 7, {QRect(1, 0, 2, 7)});
    EXPECT_EQ(run({"--image", "picture.png", "--fit", "wide", "--print-pattern"}), kExitUsage);
    EXPECT_TRUE(err.str().starts_with("ledcodegen-cli: --fit needs 'height' or 'width', not 'wide'\n")) << err.str();
    EXPECT_EQ(out.str(), "");
}

} // namespace

/*
 * Runs GenerateCommand against a view that logs each call, then checks the call order, the two
 * labels and the bytes of the written file. A test sets the speed and radius texts and the lit
 * cells on the view, and the command reads both texts, shows both results and only then asks for
 * the cells. The failure tests pin down what each stage leaves behind: a timing error touches
 * neither labels nor file, while a file error comes after the labels have changed.
 */
#include "ScratchFolder.h"
#include "WorkedExample.h"

#include "core/Errors.h"
#include "host/GenerateCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

using led::DecimalSeparator;
using led::GenerateCommand;

namespace fs = std::filesystem;

namespace {

// A front end that records every call the command makes of it.
class RecordingView : public led::MainWindowView {
public:
    std::string speed;
    std::string radius;
    std::set<int> litCells;
    // Both labels start with recognisable text, so a test can tell a label that was never set from
    // one that was.
    std::string pointPeriodLabel = "old period";
    std::string pointCountLabel = "old count";
    std::vector<std::string> calls;

    std::string readSpeedText() override { calls.push_back("readSpeedText"); return speed; }
    std::string readRadiusText() override { calls.push_back("readRadiusText"); return radius; }
    void showPointPeriod(const std::string& text) override
    {
        calls.push_back("showPointPeriod");
        pointPeriodLabel = text;
    }
    void showPointCount(const std::string& text) override
    {
        calls.push_back("showPointCount");
        pointCountLabel = text;
    }
    bool isCellLit(int k) override
    {
        // The cell number is part of the log entry, so the log shows the order of the queries and
        // not just how many there were.
        calls.push_back("isCellLit " + std::to_string(k));
        return litCells.contains(k);
    }
};

class Generate : public ScratchFolder {
protected:
    RecordingView view;
    GenerateCommand command{DecimalSeparator::dot()};

    void SetUp() override
    {
        // GoogleTest calls only the most derived SetUp, so the base version has to be called by
        // hand.
        ScratchFolder::SetUp();
        view.speed = "1500";
        view.radius = "50";
        view.litCells = {1, 3, 9};
    }
};

TEST_F(Generate, ShowsBothResultsAndWritesTheFile)
{
    command.run(view);
    EXPECT_EQ(view.pointPeriodLabel, "407.643312101911");
    EXPECT_EQ(view.pointCountLabel, "98.125");
    EXPECT_EQ(readFile("input.txt"), kWorkedExampleFile);
}

TEST_F(Generate, TakesItsStepsInOrder)
{
    command.run(view);
    std::vector<std::string> expected = {"readSpeedText", "readRadiusText", "showPointPeriod", "showPointCount"};
    // The full log is 4 + 280 = 284 entries, with the cells asked for once each in ascending
    // order. A repeated, skipped or early query makes the comparison fail.
    for (int k = 1; k <= 280; ++k) expected.push_back("isCellLit " + std::to_string(k));
    EXPECT_EQ(view.calls, expected);
}

TEST_F(Generate, UsesTheSeparatorItWasGiven)
{
    view.radius = "50,0";
    GenerateCommand(DecimalSeparator{","}).run(view);
    EXPECT_EQ(view.pointPeriodLabel, "407,643312101911");
    EXPECT_EQ(view.pointCountLabel, "98,125");
    // The comma reaches the labels but not the file, because the delay is written as the whole
    // number 407.
    EXPECT_EQ(readFile("input.txt"), kWorkedExampleFile);
}

struct TimingFailure {
    std::string speed;
    std::string radius;
    std::string message;
};

class GenerateTimingFailure : public Generate, public ::testing::WithParamInterface<TimingFailure> {};

TEST_P(GenerateTimingFailure, LeavesLabelsAndFileAsTheyWere)
{
    writeFile("input.txt", "earlier\r\n");
    view.speed = GetParam().speed;
    view.radius = GetParam().radius;
    try {
        command.run(view);
        FAIL() << "no error";
    } catch (const led::Exception& error) {
        EXPECT_EQ(error.message(), GetParam().message);
    }
    EXPECT_EQ(view.pointPeriodLabel, "old period");
    EXPECT_EQ(view.pointCountLabel, "old count");
    EXPECT_EQ(readFile("input.txt"), "earlier\r\n");
    // Both texts are read before either is converted, so the radius is asked for even when the
    // speed is unusable.
    EXPECT_EQ(view.calls, (std::vector<std::string>{"readSpeedText", "readRadiusText"}));
}

// The rows fix which error wins. Speed 0 with radius "abc" reports the division, so the speed is
// divided by before the radius is converted. 1E-400 is too small for a double, yet it must
// overflow and not count as zero. With 1e500 and radius 0 the result is an invalid operation,
// which is what IEEE arithmetic gives for 0/0.
INSTANTIATE_TEST_SUITE_P(Table, GenerateTimingFailure, ::testing::Values(
    TimingFailure{"", "", "'' is not a valid floating point value"},
    TimingFailure{"0", "abc", "Floating point division by zero"},
    TimingFailure{"1500", "abc", "'abc' is not a valid floating point value"},
    TimingFailure{"1500", "0", "Floating point division by zero"},
    TimingFailure{"1E-400", "50", "Floating point overflow"},
    TimingFailure{"1e500", "0", "Invalid floating point operation"}));

TEST_F(Generate, CodeTextIsWhatRunWritesAndShowsNothing)
{
    EXPECT_EQ(command.codeText(view), kWorkedExampleFile);
    EXPECT_EQ(view.pointPeriodLabel, "old period");
    EXPECT_EQ(view.pointCountLabel, "old count");
    EXPECT_FALSE(fs::exists("input.txt"));
}

TEST_P(GenerateTimingFailure, CodeTextFailsWithTheSameError)
{
    view.speed = GetParam().speed;
    view.radius = GetParam().radius;
    try {
        command.codeText(view);
        FAIL() << "no error";
    } catch (const led::Exception& error) {
        EXPECT_EQ(error.message(), GetParam().message);
    }
    EXPECT_EQ(view.calls, (std::vector<std::string>{"readSpeedText", "readRadiusText"}));
}

TEST_F(Generate, FailingFileStageComesAfterBothLabelsAreShown)
{
    command.run(view);
    // Different inputs make the second run's labels differ from the first run's, so labels left
    // over from the first run cannot pass.
    view.speed = "3000";
    view.radius = "40";
    // The file from the first run has to go before a directory can take its name, and that
    // directory is what makes the second write fail.
    fs::remove("input.txt");
    fs::create_directory("input.txt");
    try {
        command.run(view);
        FAIL() << "no error";
    } catch (const led::EInOutError& error) {
        EXPECT_EQ(error.message(), "File access denied");
    }
    EXPECT_EQ(view.pointPeriodLabel, "254.777070063694");
    EXPECT_EQ(view.pointCountLabel, "78.5");
}

TEST_F(Generate, NegativeSpeedFlowsThroughToTheFile)
{
    view.speed = "-1500";
    view.litCells = {7};
    command.run(view);
    EXPECT_EQ(view.pointPeriodLabel, "-407.643312101911");
    // Cell 7 gives "//7" and "PORTD.6=1;", so the delay that closes the first column is at index
    // 2.
    EXPECT_EQ(readLines("input.txt")[2], "delay_us(-407);");
}

TEST_F(Generate, WritesToAnotherPathWhenGivenOne)
{
    GenerateCommand(DecimalSeparator::dot(), "out.txt").run(view);
    EXPECT_EQ(readFile("out.txt"), kWorkedExampleFile);
    EXPECT_FALSE(fs::exists("input.txt"));
}

} // namespace

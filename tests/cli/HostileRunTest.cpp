// The program run as a careless script or an attacker would: endless or
// unreadable inputs, a FIFO where a file should go. Each run ends, within
// the time limit of runProgram, with its message.

#include "ProgramRun.h"
#include "ScratchFolder.h"
#include "WorkedExample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

const std::string kTooLongReason =
    ": it is longer than 1048576 bytes, far more than a pattern or code file holds.\n";

struct HostileRun {
    std::string name;
    std::string arguments;
    std::string redirections; // besides standard output and error
    std::string feeder;       // a shell command piped into the program
    std::string message;      // the whole standard error
};

void PrintTo(const HostileRun& run, std::ostream* out) { *out << run.name; }

class Hostile : public ScratchFolder, public ::testing::WithParamInterface<HostileRun> {
protected:
    void SetUp() override
    {
        ScratchFolder::SetUp();
        writeFile("input.txt", "earlier\r\n");
    }
};

// Refused with the message, nothing printed, the code file as it was.
TEST_P(Hostile, IsRefusedWithItsMessage)
{
    const HostileRun& run = GetParam();
    EXPECT_EQ(runProgram(run.arguments, run.redirections + " >out 2>err", run.feeder), 1);
    EXPECT_EQ(readFile("err"), run.message);
    EXPECT_EQ(readFile("out"), "");
    EXPECT_EQ(readFile("input.txt"), "earlier\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Runs, Hostile,
    ::testing::Values(
        HostileRun{"PatternFromDevZero", "--speed 1500 --radius 50 --pattern /dev/zero", "", "",
                   "Cannot read /dev/zero" + kTooLongReason},
        HostileRun{"DumpOfDevUrandom", "--dump /dev/urandom", "", "", "Cannot read /dev/urandom" + kTooLongReason},
        HostileRun{"EndlessStandardInput", "--speed 1500 --radius 50 --pattern -", "", "yes",
                   "Cannot read standard input" + kTooLongReason},
        HostileRun{"EndlessStandardInputToDump", "--dump -", "", "yes", "Cannot read standard input" + kTooLongReason},
        HostileRun{"DirectoryAsStandardInput", "--speed 1500 --radius 50 --pattern -", "<.", "",
                   "Cannot read standard input: Is a directory.\n"},
        HostileRun{"EmptyStandardInput", "--speed 1500 --radius 50 --pattern -", "</dev/null", "",
                   "standard input, line 1: the file ends after 0 rows; a pattern has 7 rows.\n"}),
    [](const auto& info) { return info.param.name; });

// A FIFO nobody reads, in the code file's place: opening it would wait for a
// reader for ever; the run fails instead, after showing the numbers.
TEST_F(ScratchFolder, AFifoInTheCodeFilesPlaceFailsInsteadOfBlocking)
{
    writeFile("art.txt", kWorkedExampleArt);
    ASSERT_EQ(::mkfifo("code.fifo", 0600), 0);
    EXPECT_EQ(runProgram("--speed 1500 --radius 50 --pattern art.txt --output code.fifo", ">out 2>err"), 1);
    EXPECT_EQ(readFile("out"), "407.643312101911\n98.125\n");
    EXPECT_EQ(readFile("err"), "Cannot write code.fifo: I/O error 31.\n");
}

// A FIFO in the preview's place is written as a pipe, not replaced; with
// nobody reading it the run fails at once, before the code file is touched.
TEST_F(ScratchFolder, AFifoInThePreviewsPlaceFailsInsteadOfBlocking)
{
    writeFile("art.txt", kWorkedExampleArt);
    writeFile("input.txt", "old code");
    ASSERT_EQ(::mkfifo("p.svg", 0600), 0);
    EXPECT_EQ(runProgram("--speed 1500 --radius 50 --pattern art.txt --preview p.svg", ">out 2>err"), 1);
    EXPECT_EQ(readFile("err"), "Cannot write p.svg: No such device or address.\n");
    EXPECT_TRUE(fs::is_fifo("p.svg"));
    EXPECT_EQ(readFile("input.txt"), "old code");
}

// An SVG whose picture is a FIFO used to wait for a writer for ever; it is
// refused before anything is drawn, as is a picture taken from the disk.
TEST_F(ScratchFolder, AnSvgThatRefersToOtherFilesIsRefused)
{
    writeFile("input.txt", "earlier\r\n");
    ASSERT_EQ(::mkfifo("pipe", 0600), 0);
    writeFile("fifo.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="7">)"
                          R"(<image width="40" height="7" href="pipe"/></svg>)");
    EXPECT_EQ(runProgram("--speed 1500 --radius 50 --image fifo.svg", ">out 2>err"), 1);
    EXPECT_EQ(readFile("err"), "Cannot read fifo.svg as a picture: the SVG refers to \"pipe\" outside itself; only "
                               "pictures inside it (data: addresses) are read.\n");
    EXPECT_EQ(readFile("out"), "");
    EXPECT_EQ(readFile("input.txt"), "earlier\r\n");
}

// A GIF without its trailer is imported as far as it goes, and said so.
TEST_F(ScratchFolder, APictureCutShortIsImportedWithAWarning)
{
    // 1 × 1, palette black and white, its one pixel black; the trailer left off.
    writeFile("dot.gif", std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff"
                                     ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00",
                                     34));
    EXPECT_EQ(runProgram("--image dot.gif --print-pattern", ">out 2>err"), 0);
    EXPECT_EQ(readFile("err"), "warning: dot.gif ends early; the part it holds is imported\n");
    const std::string art = readFile("out");
    EXPECT_EQ(std::count(art.begin(), art.end(), '\n'), 7) << art;
    EXPECT_NE(art.find('#'), std::string::npos) << art;
}

} // namespace

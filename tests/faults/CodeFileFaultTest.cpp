// Faults injected at each step of writing the code file: creating it, writing
// its lines, closing it. Each must end the command with its EInOutError and
// message, leave the file holding exactly what was written before the fault,
// release every file the run opened, and let the next run succeed.

#include "FailingClose.h"
#include "FileSizeLimit.h"
#include "OpenFileLimit.h"
#include "ScratchFolder.h"
#include "WorkedExample.h"

#include "core/Errors.h"
#include "host/GenerateCommand.h"

#include <gtest/gtest.h>


#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kWorkedExampleLines = 14;

class FixedView : public led::MainWindowView {
public:
    std::set<int> litCells = {1, 3, 9};
    std::string pointPeriodLabel;
    std::string pointCountLabel;

    std::string readSpeedText() override { return "1500"; }
    std::string readRadiusText() override { return "50"; }
    void showPointPeriod(const std::string& text) override { pointPeriodLabel = text; }
    void showPointCount(const std::string& text) override { pointCountLabel = text; }
    bool isCellLit(int k) override { return litCells.contains(k); }
};

// Failure messages name a case by its name rather than its bytes.
template <typename Case>
    requires requires(const Case& c) { c.name; }
void PrintTo(const Case& namedCase, std::ostream* out)
{
    *out << namedCase.name;
}

int openFileCount()
{
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

// The first `lines` lines of text, each with its CR LF.
std::string leadingLines(const std::string& text, int lines)
{
    std::size_t end = 0;
    for (int i = 0; i < lines; ++i) end = text.find("\r\n", end) + 2;
    return text.substr(0, end);
}

class CodeFileFault : public ScratchFolder {
protected:
    FixedView view;
    led::GenerateCommand command{led::DecimalSeparator::dot()};
    int openAtStart = 0;

    void SetUp() override
    {
        ScratchFolder::SetUp();
        openAtStart = openFileCount();
    }

    // Runs the command, which must fail in its file stage with number and
    // message after showing both results.
    void runExpectingFault(int number, const std::string& message)
    {
        try {
            command.run(view);
            ADD_FAILURE() << "no error";
        } catch (const led::EInOutError& error) {
            EXPECT_EQ(error.errorNumber(), number);
            EXPECT_EQ(error.message(), message);
        }
        EXPECT_EQ(view.pointPeriodLabel, "407.643312101911");
        EXPECT_EQ(view.pointCountLabel, "98.125");
    }

    // Once the fault is gone: the failed run left no file open, and the
    // command runs again and writes the whole file anew.
    void runAgainExpecting(const std::string& wholeFile)
    {
        EXPECT_EQ(openFileCount(), openAtStart) << "a file was left open";
        command.run(view);
        EXPECT_EQ(readFile("input.txt"), wholeFile);
        EXPECT_EQ(openFileCount(), openAtStart);
    }
};

// A fault that stops the file being created, and what the place of the file
// holds once the fault is removed (nullopt: not a file to read).
struct CreationFault {
    std::string name;
    std::function<void(const fs::path& folder)> inject;
    std::function<void(const fs::path& folder)> remove;
    int number;
    std::string message;
    std::optional<std::string> leftInPlace;
};

rlimit savedOpenFileLimit {};

std::vector<CreationFault> creationFaults()
{
    return {
        {"DirectoryInItsPlace", [](const fs::path&) { fs::create_directory("input.txt"); },
         [](const fs::path&) { fs::remove("input.txt"); }, 5, "File access denied", std::nullopt},
        {"LinkIntoAMissingFolder", [](const fs::path&) { fs::create_symlink("missing/input.txt", "input.txt"); },
         [](const fs::path&) { fs::remove("input.txt"); }, 3, "Invalid filename", std::nullopt},
        {"RemovedWorkingDirectory",
         [](const fs::path& folder) {
             fs::create_directory("gone");
             fs::current_path("gone");
             fs::remove(folder / "gone");
         },
         [](const fs::path& folder) { fs::current_path(folder); }, 3, "Invalid filename", "<missing>"},
        // The file of an earlier run must survive a run that could not start.
        {"NoFreeFileDescriptor",
         [](const fs::path&) {
             std::ofstream("input.txt", std::ios::binary) << "earlier\r\n";
             savedOpenFileLimit = useUpFileDescriptors();
         },
         [](const fs::path&) { restoreOpenFileLimit(savedOpenFileLimit); }, 4,
         "Too many open files", "earlier\r\n"},
    };
}

class CodeFileCreationFault : public CodeFileFault, public ::testing::WithParamInterface<CreationFault> {};

TEST_P(CodeFileCreationFault, IsReportedAndTheNextRunSucceeds)
{
    const CreationFault& fault = GetParam();
    fault.inject(folder());
    runExpectingFault(fault.number, fault.message);
    fault.remove(folder());
    if (fault.leftInPlace) {
        EXPECT_EQ(readFile("input.txt"), *fault.leftInPlace);
    }
    runAgainExpecting(kWorkedExampleFile);
}

INSTANTIATE_TEST_SUITE_P(Faults, CodeFileCreationFault, ::testing::ValuesIn(creationFaults()),
                         [](const auto& info) { return info.param.name; });

// The file size limit is set at the length of the first `linesWritten` lines
// (plus `bytesOfNextLine`), so the write of the file stops there.
struct LineFault {
    std::string name;
    std::set<int> litCells;
    int linesWritten;
    std::size_t bytesOfNextLine = 0;
};

class CodeFileLineFault : public CodeFileFault, public ::testing::WithParamInterface<LineFault> {};

TEST_P(CodeFileLineFault, KeepsExactlyTheLinesWrittenBeforeIt)
{
    const LineFault& fault = GetParam();
    view.litCells = fault.litCells;
    command.run(view);
    const std::string wholeFile = readFile("input.txt");
    const std::string kept =
        wholeFile.substr(0, leadingLines(wholeFile, fault.linesWritten).size() + fault.bytesOfNextLine);
    {
        FileSizeLimit limit(kept.size());
        runExpectingFault(223, "I/O error 223");
    }
    EXPECT_EQ(readFile("input.txt"), kept);
    runAgainExpecting(wholeFile);
}

std::set<int> allCells()
{
    std::set<int> cells;
    for (int k = 1; k <= 280; ++k) cells.insert(k);
    return cells;
}

INSTANTIATE_TEST_SUITE_P(Faults, CodeFileLineFault, ::testing::Values(
    LineFault{"BeforeTheFirstLine", {1, 3, 9}, 0},
    LineFault{"AfterOneLine", {1, 3, 9}, 1},
    LineFault{"AfterTheFirstColumnClosing", {1, 3, 9}, 7},
    LineFault{"AfterTheLastLitCell", {1, 3, 9}, 9},
    LineFault{"BeforeTheLastLine", {1, 3, 9}, kWorkedExampleLines - 1},
    LineFault{"InsideALine", {1, 3, 9}, 4, 6},
    LineFault{"BeforeTheLastLineOfAFullGrid", allCells(), 684}),
    [](const auto& info) { return info.param.name; });

struct CloseFault {
    std::string name;
    int hostErrno;
    int number;
    std::string message;
};

class CodeFileCloseFault : public CodeFileFault, public ::testing::WithParamInterface<CloseFault> {};

TEST_P(CodeFileCloseFault, IsReportedAfterTheWholeFileIsWritten)
{
    const CloseFault& fault = GetParam();
    failNextCloseOf("input.txt", fault.hostErrno);
    runExpectingFault(fault.number, fault.message);
    EXPECT_FALSE(closeFailureIsPending()) << "the code file was never closed";
    EXPECT_EQ(readFile("input.txt"), kWorkedExampleFile);
    runAgainExpecting(kWorkedExampleFile);
}

INSTANTIATE_TEST_SUITE_P(Faults, CodeFileCloseFault, ::testing::Values(
    CloseFault{"WriteFault", EIO, 29, "I/O error 29"},
    CloseFault{"DiskFull", ENOSPC, 112, "I/O error 112"},
    CloseFault{"QuotaExceeded", EDQUOT, 112, "I/O error 112"}),
    [](const auto& info) { return info.param.name; });

} // namespace

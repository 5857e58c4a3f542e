// The process runner's bounds, with real child processes: each run ends, and
// says how. The limits are generous and nothing is timed: a bound that did
// not work leaves the test hanging until its CTest TIMEOUT.

#include "host/process/ProcessRun.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using led::ProcessEnd;
using led::ProcessLimits;
using led::ProcessRun;
using led::ProcessStart;

namespace {

using namespace std::chrono_literals;

// Far longer than any of the programs below needs, far shorter than the
// test's TIMEOUT.
constexpr ProcessLimits kGenerous{.clock = 20s, .outputBytes = 1024 * 1024, .memoryBytes = {}, .processorSeconds = {}};

struct BoundCase {
    std::string name;
    std::vector<std::string> arguments;
    ProcessLimits limits;
    bool cancelFromAnotherThread;
    ProcessEnd end;
    int status;         // checked for Exited, Signalled and NotStarted
    std::string output; // checked whole, or its size for the output limit
};

void PrintTo(const BoundCase& run, std::ostream* out) { *out << run.name; }

class ProcessBound : public ::testing::TestWithParam<BoundCase> {};

ProcessLimits withClock(std::chrono::milliseconds clock)
{
    ProcessLimits limits = kGenerous;
    limits.clock = clock;
    return limits;
}

ProcessLimits withOutput(std::size_t bytes)
{
    ProcessLimits limits = kGenerous;
    limits.outputBytes = bytes;
    return limits;
}

ProcessLimits withProcessorSeconds(int seconds)
{
    ProcessLimits limits = kGenerous;
    limits.processorSeconds = seconds;
    return limits;
}

TEST_P(ProcessBound, EndsTheRunAsItShould)
{
    const BoundCase& test = GetParam();
    std::atomic<bool> cancel{false};
    std::thread canceller;
    if (test.cancelFromAnotherThread) {
        canceller = std::thread([&cancel] {
            std::this_thread::sleep_for(200ms); // the child is usually asleep by then; either way it ends
            cancel = true;
        });
    }
    const ProcessRun run = led::runProcess(ProcessStart{.arguments = test.arguments}, test.limits, &cancel);
    if (canceller.joinable()) canceller.join();
    EXPECT_EQ(run.end, test.end);
    switch (test.end) {
    case ProcessEnd::Exited:
    case ProcessEnd::Signalled:
    case ProcessEnd::NotStarted:
        EXPECT_EQ(run.status, test.status);
        EXPECT_EQ(run.output, test.output);
        break;
    case ProcessEnd::OutputLimit: EXPECT_EQ(run.output.size(), test.limits.outputBytes); break;
    case ProcessEnd::TimeLimit:
    case ProcessEnd::Cancelled: break;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ProcessBound, ::testing::Values(
    BoundCase{"NormalExitWithOutputAndStatus", {"/bin/sh", "-c", "echo out; echo err >&2; exit 3"}, kGenerous, false,
              ProcessEnd::Exited, 3, "out\nerr\n"},
    BoundCase{"FoundOnPath", {"sh", "-c", "printf found"}, kGenerous, false, ProcessEnd::Exited, 0, "found"},
    BoundCase{"MissingProgram", {"ledcodegen-no-such-program"}, kGenerous, false, ProcessEnd::NotStarted, ENOENT, ""},
    BoundCase{"MissingPath", {"/nonexistent/program"}, kGenerous, false, ProcessEnd::NotStarted, ENOENT, ""},
    BoundCase{"KilledAtItsTimeLimit", {"/bin/sh", "-c", "sleep 100"}, withClock(500ms), false,
              ProcessEnd::TimeLimit, 0, ""},
    // The child closes its output and sleeps on: the clock still counts.
    BoundCase{"KilledAtItsTimeLimitAfterClosingItsOutput", {"/bin/sh", "-c", "exec >&- 2>&-; sleep 100"},
              withClock(500ms), false, ProcessEnd::TimeLimit, 0, ""},
    BoundCase{"CutAtItsOutputLimit", {"yes"}, withOutput(100000), false, ProcessEnd::OutputLimit, 0, ""},
    BoundCase{"CancelledFromAnotherThread", {"/bin/sh", "-c", "sleep 100"}, kGenerous, true,
              ProcessEnd::Cancelled, 0, ""},
    BoundCase{"EndedByItsProcessorLimit", {"/bin/sh", "-c", "while :; do :; done"}, withProcessorSeconds(1), false,
              ProcessEnd::Signalled, SIGXCPU, ""}),
    [](const ::testing::TestParamInfo<BoundCase>& info) { return info.param.name; });

// Whether the process is gone, or left only as a zombie for its new parent to
// collect.
bool hasEnded(const std::string& pid)
{
    std::ifstream status("/proc/" + pid + "/stat");
    std::string line;
    if (!std::getline(status, line)) return true;
    const std::size_t state = line.rfind(')') + 2;
    return state < line.size() && line[state] == 'Z';
}

// The program's own child would go on holding the output and the processor
// if only the program were killed: the run ends the whole process group.
TEST(ProcessRun, TheTimeLimitEndsWhatTheProgramStarted)
{
    const ProcessRun run = led::runProcess({.arguments = {"/bin/sh", "-c", "sleep 100 & echo $!; wait"}}, withClock(1s));
    ASSERT_EQ(run.end, ProcessEnd::TimeLimit);
    const std::string pid = run.output.substr(0, run.output.find('\n'));
    ASSERT_FALSE(pid.empty());
    // SIGKILL is not delivered at once; the test's TIMEOUT bounds this wait.
    while (!hasEnded(pid)) std::this_thread::sleep_for(10ms);
}

TEST(ProcessRun, ReadsTheGivenInputAndRunsInTheGivenFolder)
{
    const ProcessRun run = led::runProcess({.arguments = {"/bin/sh", "-c", "pwd; cat"}, .folder = "/"}, kGenerous);
    EXPECT_EQ(run.end, ProcessEnd::Exited);
    // The standard input is /dev/null unless one is given: cat ends at once.
    EXPECT_EQ(run.output, "/\n");
}

TEST(ProcessRun, LeavesOutErrorsWhenAsked)
{
    const ProcessRun run = led::runProcess({.arguments = {"/bin/sh", "-c", "echo out; echo err >&2"},
                                            .folder = {},
                                            .input = -1,
                                            .errorsWithOutput = false},
                                           kGenerous);
    EXPECT_EQ(run.output, "out\n");
}

} // namespace

// One writer at a time: runs of the window's command and of ledcodegen-cli
// that collide on one code file. A run that reports success has written its
// whole file; a run turned away reports "I/O error 32" and leaves the other
// run's file whole; the file at the end is one run's complete output.

#include "ProgramRun.h"
#include "ScratchFolder.h"
#include "WorkedExample.h"

#include "core/Errors.h"
#include "host/GenerateCommand.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kSharingViolation = 32;

// err without the lines of the display's warnings, which go with every
// code file written.
std::string withoutWarnings(const std::string& err)
{
    std::string rest;
    std::size_t start = 0;
    while (start < err.size()) {
        const std::size_t end = err.find('\n', start);
        const std::size_t next = end == std::string::npos ? err.size() : end + 1;
        if (err.compare(start, 9, "warning: ") != 0) rest += err.substr(start, next - start);
        start = next;
    }
    return rest;
}

class FixedView : public led::MainWindowView {
public:
    explicit FixedView(std::string speed) : speed_(std::move(speed)) {}
    std::set<int> litCells = {1, 3, 9};
    std::vector<std::string> shown;
    std::string readSpeedText() override { return speed_; }
    std::string readRadiusText() override { return "50"; }
    void showPointPeriod(const std::string& text) override { shown.push_back(text); }
    void showPointCount(const std::string& text) override { shown.push_back(text); }
    bool isCellLit(int k) override { return litCells.contains(k); }

private:
    std::string speed_;
};

// Starts program with arguments, its standard streams on the given
// descriptors (-1: /dev/null for the input, the test's own otherwise).
pid_t start(const std::vector<std::string>& arguments, int in, int out, int err)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (in >= 0) posix_spawn_file_actions_adddup2(&actions, in, STDIN_FILENO);
    else posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (out >= 0) posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    if (err >= 0) posix_spawn_file_actions_adddup2(&actions, err, STDERR_FILENO);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int failure = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failure == 0 ? pid : -1;
}

int exitStatusOf(pid_t pid)
{
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Another run of the program paused while it writes the code file
// (code-file-holder), for as long as the test needs.
class HeldByAnotherRun : public ScratchFolder {
protected:
    void TearDown() override
    {
        if (holder_ > 0) letGo();
        ScratchFolder::TearDown();
    }

    void hold(const std::string& path)
    {
        int toHolder[2];
        int fromHolder[2];
        ASSERT_EQ(::pipe2(toHolder, O_CLOEXEC), 0);
        ASSERT_EQ(::pipe2(fromHolder, O_CLOEXEC), 0);
        holder_ = start({CODE_FILE_HOLDER_PATH, path}, toHolder[0], fromHolder[1], -1);
        ::close(toHolder[0]);
        ::close(fromHolder[1]);
        release_ = toHolder[1];
        ASSERT_GT(holder_, 0);
        char said[5] = {};
        const ssize_t count = ::read(fromHolder[0], said, 4);
        ::close(fromHolder[0]);
        ASSERT_EQ(std::string(said, count > 0 ? static_cast<std::size_t>(count) : 0), "held");
    }

    // The holder writes the rest of its file and ends.
    void letGo()
    {
        ::close(release_);
        EXPECT_EQ(exitStatusOf(holder_), 0) << "the holder failed";
        holder_ = -1;
    }

private:
    pid_t holder_ = -1;
    int release_ = -1;
};

TEST_F(HeldByAnotherRun, TurnsAwayTheWindowsCommandAndTheCommandLine)
{
    writeFile("art.txt", kWorkedExampleArt);
    hold("input.txt");

    // The window's command, as its button runs it.
    FixedView window("3000");
    try {
        led::GenerateCommand(led::DecimalSeparator::dot()).run(window);
        ADD_FAILURE() << "the window's command wrote a file another run holds";
    } catch (const led::EInOutError& error) {
        EXPECT_EQ(error.errorNumber(), kSharingViolation);
        EXPECT_EQ(error.message(), "I/O error 32");
    }
    EXPECT_EQ(window.shown, (std::vector<std::string>{"203.821656050955", "98.125"}));

    // The command line.
    EXPECT_EQ(runProgram("--speed 3000 --radius 50 --pattern art.txt", ">out 2>err"), 1);
    EXPECT_EQ(readFile("out"), "203.821656050955\n98.125\n");
    EXPECT_EQ(readFile("err"), "Cannot write input.txt: I/O error 32.\n");

    letGo();
    EXPECT_EQ(readFile("input.txt"), kWorkedExampleFile);
    // Once let go, the file is anyone's.
    EXPECT_EQ(runProgram("--speed 1500 --radius 50 --pattern art.txt", ">out 2>err"), 0) << readFile("err");
}

// Run i lights the cells 1 ... 280 - 7i: long code files, for a wide window
// in which runs meet, and each of another length, since a shorter file
// written over a longer one is where unlocked runs leave a mixed file.
std::set<int> litCellsOf(int run)
{
    std::set<int> cells;
    for (int k = 1; k <= 280 - 7 * run; ++k) cells.insert(k);
    return cells;
}

std::string artOf(const std::set<int>& litCells)
{
    std::vector<std::string> rows(7, std::string(40, '.'));
    for (int k : litCells) rows[static_cast<std::size_t>((k - 1) % 7)][static_cast<std::size_t>((k - 1) / 7)] = '#';
    std::string art;
    for (const std::string& row : rows) art += row + "\n";
    return art;
}

class ManyRuns : public ScratchFolder {
protected:
    static constexpr int kRounds = 6;
    static constexpr int kRunsPerRound = 24;

    // What one run prints and the code file it writes.
    struct Expected {
        std::string printed;
        std::string file;
    };

    // Run i of a round. Every run of the test has a speed of its own, so
    // that what a run prints is its own; runs of one round light different
    // numbers of cells, so that a file mixed from two of them is told from
    // either. Each round starts without the file, so that nothing from an
    // earlier round passes for this one's output.
    static int runNumber(int round, int run) { return round * kRunsPerRound + run; }
    static std::string speedOf(int number) { return std::to_string(1000 + number); }

    static std::string artPathOf(int run) { return "art-" + std::to_string(run) + ".txt"; }

    // Writes each run's pattern file and returns what every run prints and
    // writes, as the window's command makes them.
    std::map<int, Expected> preparedRuns()
    {
        std::map<int, Expected> expected;
        for (int run = 0; run < kRunsPerRound; ++run) writeFile(artPathOf(run), artOf(litCellsOf(run)));
        for (int round = 0; round < kRounds; ++round) {
            for (int run = 0; run < kRunsPerRound; ++run) {
                const int number = runNumber(round, run);
                FixedView view(speedOf(number));
                view.litCells = litCellsOf(run);
                const std::string path = "expected-" + std::to_string(number);
                led::GenerateCommand(led::DecimalSeparator::dot(), path).run(view);
                EXPECT_EQ(view.shown.size(), 2u);
                expected[number] = {view.shown.at(0) + "\n" + view.shown.at(1) + "\n", readFile(path)};
            }
        }
        return expected;
    }
};

// Whether runs meet depends on the host: on a slow one no run may be turned
// away. So every run is held to one of the two outcomes, whichever it had,
// and the file at the end of every round to one run's whole output.
TEST_F(ManyRuns, WriteOneFileOneAtATime)
{
    const std::map<int, Expected> expected = preparedRuns();
    int turnedAway = 0;
    for (int round = 0; round < kRounds; ++round) {
        std::filesystem::remove("shared.txt");
        std::vector<pid_t> runs;
        for (int run = 0; run < kRunsPerRound; ++run) {
            const int errFd = ::open(("err-" + std::to_string(run)).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            const int outFd = ::open(("out-" + std::to_string(run)).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            ASSERT_GE(errFd, 0);
            ASSERT_GE(outFd, 0);
            runs.push_back(start({LEDCODEGEN_CLI_PATH, "--speed", speedOf(runNumber(round, run)), "--radius", "50",
                                  "--pattern", artPathOf(run), "--output", "shared.txt"},
                                 -1, outFd, errFd));
            ::close(errFd);
            ::close(outFd);
            ASSERT_GT(runs.back(), 0) << "round " << round << ", run " << run << " did not start";
        }
        std::set<std::string> succeeded;
        for (int run = 0; run < kRunsPerRound; ++run) {
            const Expected& wanted = expected.at(runNumber(round, run));
            const int status = exitStatusOf(runs[static_cast<std::size_t>(run)]);
            const std::string out = readFile("out-" + std::to_string(run));
            // A run that wrote its file warns of the flicker of its slow speed.
            const std::string err = withoutWarnings(readFile("err-" + std::to_string(run)));
            const bool wrote = status == 0 && err.empty();
            const bool turnedAwayWith32 = status == 1 && err == "Cannot write shared.txt: I/O error 32.\n";
            EXPECT_TRUE(wrote || turnedAwayWith32) << "round " << round << ", run " << run << ": exit status " << status
                                                    << ", error stream: " << err;
            EXPECT_EQ(out, wanted.printed) << "round " << round << ", run " << run;
            if (wrote) succeeded.insert(wanted.file);
            if (turnedAwayWith32) ++turnedAway;
        }
        ASSERT_FALSE(succeeded.empty()) << "round " << round << ": no run succeeded";
        EXPECT_TRUE(succeeded.contains(readFile("shared.txt")))
            << "round " << round << ": the file is not the whole output of a run of this round that succeeded";
    }
    RecordProperty("TurnedAway", turnedAway);
    std::cout << turnedAway << " of " << kRounds * kRunsPerRound << " runs were turned away\n";
}

} // namespace

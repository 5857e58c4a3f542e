// Outputs that name the program's own descriptors ("-", /dev/stdout,
// /dev/fd/N, ...): written where the descriptor stands, never reopened,
// emptied or replaced; the two numbers kept apart from the code; a reader
// that went away reported as a failure.

#include "ProgramRun.h"
#include "ScratchFolder.h"
#include "WorkedExample.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

const std::string kNumbers = "407.643312101911\n98.125\n";
const std::string kRun = "--speed 1500 --radius 50 --pattern art.txt ";
const std::string kOldLog = "earlier line\n";

struct StreamRun {
    std::string name;
    std::string arguments;    // after the speed, radius and pattern
    std::string redirections; // of standard output and error
    std::string out;          // what the standard output's file holds after the run
    std::string err;
    std::string log;          // the file "log", which held kOldLog before the run
};

void PrintTo(const StreamRun& run, std::ostream* out) { *out << run.name; }

class StreamOutput : public ScratchFolder, public ::testing::WithParamInterface<StreamRun> {
protected:
    void SetUp() override
    {
        ScratchFolder::SetUp();
        writeFile("art.txt", kWorkedExampleArt);
        writeFile("log", kOldLog);
        writeFile("input.txt", "untouched");
    }
};

TEST_P(StreamOutput, IsWrittenWhereTheDescriptorStands)
{
    const StreamRun& run = GetParam();
    EXPECT_EQ(runProgram(kRun + run.arguments, run.redirections), 0);
    EXPECT_EQ(readFile("out"), run.out);
    EXPECT_EQ(readFile("err"), run.err);
    EXPECT_EQ(readFile("log"), run.log);
    EXPECT_EQ(readFile("input.txt"), "untouched");
}

INSTANTIATE_TEST_SUITE_P(
    Runs, StreamOutput,
    ::testing::Values(
        StreamRun{"DashAppendedToALog", "--output -", ">>log 2>err", "<missing>", kNumbers + kWorkedExampleWarning,
                  kOldLog + kWorkedExampleFile},
        StreamRun{"DevStdoutIntoATruncatedFile", "--output /dev/stdout", ">out 2>err", kWorkedExampleFile,
                  kNumbers + kWorkedExampleWarning, kOldLog},
        StreamRun{"ProcSelfFdAfterTheNumbersInOneFile", "--output /proc/self/fd/1", ">out 2>&1",
                  kNumbers + kWorkedExampleFile + kWorkedExampleWarning, "<missing>", kOldLog},
        StreamRun{"FdThreeOpenedForAppending", "--output /dev/fd/3", "3>>log >out 2>err", kNumbers,
                  kWorkedExampleWarning, kOldLog + kWorkedExampleFile},
        StreamRun{"StandardErrorWithTheNumbersOnStandardOutput", "--output /dev/stderr", ">out 2>>log",
                  kNumbers, "<missing>", kOldLog + kWorkedExampleFile + kWorkedExampleWarning},
        StreamRun{"BothOnOnePipeInOrder", "--output -", "2>&1 | cat >out; : >err",
                  kNumbers + kWorkedExampleFile + kWorkedExampleWarning, "", kOldLog}),
    [](const auto& info) { return info.param.name; });

// The preview through standard output: the picture alone there, whole, the
// numbers on the standard error.
TEST_F(ScratchFolder, APreviewOnStandardOutputLeavesItToThePicture)
{
    writeFile("art.txt", kWorkedExampleArt);
    EXPECT_EQ(runProgram(kRun + "--preview - --output code.txt", ">>out 2>err"), 0);
    const std::string picture = readFile("out");
    EXPECT_TRUE(picture.starts_with("<?xml") || picture.starts_with("<svg")) << picture.substr(0, 80);
    EXPECT_TRUE(picture.ends_with("</svg>\n")) << picture.substr(picture.size() - std::min<std::size_t>(80, picture.size()));
    EXPECT_EQ(readFile("err"), kNumbers + kWorkedExampleWarning);
    EXPECT_EQ(readFile("code.txt"), kWorkedExampleFile);
}

TEST_F(ScratchFolder, TwoOutputsOnOneStandardOutputAreRefused)
{
    writeFile("art.txt", kWorkedExampleArt);
    EXPECT_EQ(runProgram(kRun + "--output - --preview /dev/stdout", ">out 2>err"), 2);
    EXPECT_EQ(readFile("err"), "ledcodegen-cli: --output '-' and --preview '/dev/stdout' are the same file\n"
                               "Try 'ledcodegen-cli --help' for more information.\n");
    EXPECT_EQ(readFile("out"), "");
}

// Runs the program with its standard output a pipe whose reader has already
// gone, and its standard error to the file err; returns the exit status.
int runIntoAClosedPipe(const std::vector<std::string>& arguments)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return -1;
    ::close(ends[0]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "err", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> words = {LEDCODEGEN_CLI_PATH};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = -1;
    const int spawned = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    int status = 0;
    if (spawned != 0 || ::waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

struct ClosedPipeRun {
    std::string name;
    std::vector<std::string> arguments;
    std::string err;
    std::string code; // input.txt after the run
};

void PrintTo(const ClosedPipeRun& run, std::ostream* out) { *out << run.name; }

class ClosedPipe : public ScratchFolder, public ::testing::WithParamInterface<ClosedPipeRun> {};

// Not a silent death by SIGPIPE, not a success: a message and status 1.
TEST_P(ClosedPipe, IsAFailureWithAMessage)
{
    writeFile("art.txt", kWorkedExampleArt);
    writeFile("input.txt", "untouched");
    std::vector<std::string> arguments = {"--speed", "1500", "--radius", "50", "--pattern", "art.txt"};
    arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    EXPECT_EQ(runIntoAClosedPipe(arguments), 1);
    EXPECT_EQ(readFile("err"), GetParam().err);
    EXPECT_EQ(readFile("input.txt"), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ClosedPipe,
    ::testing::Values(
        ClosedPipeRun{"CodeFile", {"--output", "-"}, kNumbers + "Cannot write standard output: Broken pipe.\n",
                      "untouched"},
        ClosedPipeRun{"Preview", {"--preview", "/dev/stdout"}, "Cannot write /dev/stdout: Broken pipe.\n",
                      "untouched"},
        ClosedPipeRun{"Numbers", {}, kWorkedExampleWarning + "Cannot write the standard output.\n",
                      kWorkedExampleFile}),
    [](const auto& info) { return info.param.name; });

} // namespace

// A save ended by SIGINT, SIGTERM or SIGHUP leaves the old file as it was and
// no temporary file beside it, and the program still ends by that signal.

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

// The signal that ended the probe, 0 when it exited, -1 when it did not run.
int probeEndedBy(int signal)
{
    std::string program = SAVE_SIGNAL_PROBE_PATH;
    std::string path = "p.svg";
    std::string number = std::to_string(signal);
    char* argv[] = {program.data(), path.data(), number.data(), nullptr};
    // A test run in the background may have these ignored; the probe stands
    // for a program started from a terminal, where they end it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int each : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&defaults, each);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t child = -1;
    const int spawned = ::posix_spawn(&child, argv[0], nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    int status = 0;
    if (spawned != 0 || ::waitpid(child, &status, 0) != child) return -1;
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

class SaveEndedBy : public ScratchFolder, public ::testing::WithParamInterface<int> {};

TEST_P(SaveEndedBy, LeavesTheOldFileAndNoTemporaryOne)
{
    writeFile("p.svg", "old");
    EXPECT_EQ(probeEndedBy(GetParam()), GetParam());
    EXPECT_EQ(readFile("p.svg"), "old");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"p.svg"});
}

INSTANTIATE_TEST_SUITE_P(Signals, SaveEndedBy, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

} // namespace

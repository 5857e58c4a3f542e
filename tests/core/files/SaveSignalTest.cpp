// A save ended by SIGINT, SIGTERM or SIGHUP leaves the old file as it was and
// no temporary file beside it, and the program still ends by that signal.
//
// The signal comes at the worst moment: the temporary file complete but not
// yet in place. fsync, which the save calls just before the rename, is
// wrapped at link time (see CMakeLists.txt) to raise it, in a child process
// made for the purpose.

#include "ScratchFolder.h"

#include "core/files/TextFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

volatile std::sig_atomic_t signalAtFsync = 0;

} // namespace

extern "C" int __real_fsync(int fd);

extern "C" int __wrap_fsync(int fd)
{
    if (signalAtFsync != 0) ::raise(signalAtFsync);
    return __real_fsync(fd);
}

namespace {

// The signal that ended a child saving "new" to path, 0 when it lived on.
int saveEndedBy(int signal, const char* path)
{
    const pid_t child = ::fork();
    if (child == 0) {
        // A test run in the background may have these ignored; the child
        // stands for a program started from a terminal, where they end it.
        for (int each : {SIGINT, SIGTERM, SIGHUP}) std::signal(each, SIG_DFL);
        signalAtFsync = signal;
        try {
            static_cast<void>(led::writeWholeFile(path, "new"));
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

class SaveEndedBy : public ScratchFolder, public ::testing::WithParamInterface<int> {};

TEST_P(SaveEndedBy, LeavesTheOldFileAndNoTemporaryOne)
{
    writeFile("p.svg", "old");
    EXPECT_EQ(saveEndedBy(GetParam(), "p.svg"), GetParam());
    EXPECT_EQ(readFile("p.svg"), "old");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"p.svg"});
}

INSTANTIATE_TEST_SUITE_P(Signals, SaveEndedBy, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

} // namespace

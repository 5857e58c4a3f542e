#include "ProgramRun.h"

#include <cstdlib>
#include <sys/wait.h>

namespace {

// Far beyond what any run takes when it does not block.
constexpr const char* kTimeLimit = "30";
// What timeout(1) exits with when it had to kill the program with KILL.
constexpr int kTimeoutKilled = 137;

} // namespace

std::string quotedProgramPath() { return "'" + std::string(LEDCODEGEN_CLI_PATH) + "'"; }

int runProgram(const std::string& arguments, const std::string& redirections, const std::string& feeder)
{
    const std::string command = (feeder.empty() ? std::string() : feeder + " | ") +
                                "env -u LANGUAGE LC_ALL=C timeout -s KILL " + kTimeLimit + " " +
                                quotedProgramPath() + " " + arguments + " " + redirections;
    const int status = std::system(command.c_str());
    if (!WIFEXITED(status)) return kKilledAtTheLimit;
    return WEXITSTATUS(status) == kTimeoutKilled ? kKilledAtTheLimit : WEXITSTATUS(status);
}

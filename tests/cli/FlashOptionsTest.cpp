// --flash, --port and --list-ports as the command line takes them; the
// flashing itself is tested against a simulated Uno (tests/firmware).
#include "ScratchFolder.h"
#include "cli/CommandLineProgram.h"
#include "core/numbers/DecimalSeparator.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

class FlashOptions : public ScratchFolder {
protected:
    int run(std::vector<std::string> extra)
    {
        std::vector<std::string> arguments{"--speed", "600", "--radius", "50", "--text", "HI", "--firmware", "main.c"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        err.str("");
        return led::cli::runCommandLine(arguments, led::DecimalSeparator::dot(), {in, out, err});
    }

    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
};

struct UsageCase {
    std::vector<std::string> options;
    const char* message;
};

// Refused before anything is built or written.
TEST_F(FlashOptions, AWrongProgrammerOrPortIsAUsageError)
{
    const UsageCase cases[] = {
        {{"--flash", "stk500"}, "--flash needs arduino, arduino-old, usbasp, usbtiny or avrispmkii, not 'stk500'"},
        {{"--flash", "arduino"}, "The programmer arduino talks through a serial port: name it. (--port)"},
        {{"--flash", "usbasp", "--port", "/dev/ttyACM0"}, "--port is for a serial programmer"},
        {{"--port", "/dev/ttyACM0"}, "--port needs --flash"},
    };
    for (const UsageCase& c : cases) {
        EXPECT_EQ(run(c.options), led::cli::kExitUsage) << c.message;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_FALSE(std::filesystem::exists("main.c")) << c.message;
        EXPECT_FALSE(std::filesystem::exists("input.txt")) << c.message;
    }
}

TEST_F(FlashOptions, FlashNeedsTheFirmware)
{
    err.str("");
    const int status = led::cli::runCommandLine({"--speed", "600", "--radius", "50", "--text", "HI", "--flash", "usbasp"},
                                                led::DecimalSeparator::dot(), {in, out, err});
    EXPECT_EQ(status, led::cli::kExitUsage);
    EXPECT_NE(err.str().find("--flash needs --firmware"), std::string::npos) << err.str();
}

TEST_F(FlashOptions, ListPortsPrintsDevicePaths)
{
    EXPECT_EQ(led::cli::runCommandLine({"--list-ports"}, led::DecimalSeparator::dot(), {in, out, err}),
              led::cli::kExitSuccess);
    EXPECT_EQ(err.str(), "");
    // Whatever it lists is a path, one a line.
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) EXPECT_TRUE(line.starts_with("/dev/")) << line;
}

} // namespace

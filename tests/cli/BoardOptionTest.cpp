// --board, and --mcu with --f-cpu for a bare chip: the chip and the clock of
// the board reach every program a run makes (the display program's .hex, the
// C program's build line with its F_CPU), the Uno's without either option,
// and the combinations that cannot be meant are refused before anything is
// written.

#include "ScratchFolder.h"
#include "TextArt.h"

#include "cli/CommandLineProgram.h"
#include "core/firmware/DisplayProgram.h"
#include "core/firmware/DisplayTable.h"
#include "core/pattern/PatternText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using led::cli::kExitSuccess;
using led::cli::kExitUsage;

namespace fs = std::filesystem;

namespace {

const std::string kArt = artRows("##.#", 0, 3);

class BoardOption : public ScratchFolder {
protected:
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;

    void SetUp() override
    {
        ScratchFolder::SetUp();
        writeFile("art.txt", kArt);
    }

    // The command on art.txt at 1500 rpm and 50 mm, then options.
    int run(const std::vector<std::string>& options)
    {
        std::vector<std::string> arguments = {"--speed", "1500", "--radius", "50", "--pattern", "art.txt"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        out.str("");
        err.str("");
        return led::cli::runCommandLine(arguments, led::DecimalSeparator::dot(), {in, out, err});
    }
};

struct BoardCase {
    std::vector<std::string> options; // chooses the board or the chip
    const char* chip;
    const char* mmcu;
    std::uint32_t clockHz;
};

TEST_F(BoardOption, TheBoardsChipAndClockReachEveryProgram)
{
    const BoardCase cases[] = {
        {{}, "ATmega328P", "atmega328p", 16'000'000}, // the Uno
        {{"--board", "uno"}, "ATmega328P", "atmega328p", 16'000'000},
        {{"--board", "nano"}, "ATmega328P", "atmega328p", 16'000'000},
        {{"--board", "nano-old"}, "ATmega328P", "atmega328p", 16'000'000},
        {{"--board", "Pro-Mini-5V"}, "ATmega328P", "atmega328p", 16'000'000},
        {{"--board", "pro-mini-3v3"}, "ATmega328P", "atmega328p", 8'000'000},
        {{"--mcu", "ATmega168"}, "ATmega168", "atmega168", 16'000'000},
        {{"--mcu", "atmega8", "--f-cpu", "8000000"}, "ATmega8", "atmega8", 8'000'000},
    };
    for (const BoardCase& c : cases) {
        const std::string what = c.options.empty() ? std::string("no board") : c.options[1];
        std::vector<std::string> display = {"--target", "display", "--hex", "d.hex"};
        display.insert(display.end(), c.options.begin(), c.options.end());
        ASSERT_EQ(run(display), kExitSuccess) << what << ": " << err.str();
        led::DisplaySettings settings;
        settings.chip = led::findChip(c.chip);
        settings.clockHz = c.clockHz;
        settings.mode = led::DisplayMode::TypedSpeed;
        settings.typedRpm = 1500;
        settings.radiusMm = 50;
        EXPECT_EQ(readFile("d.hex"), led::displayHex(led::parsePatternText(kArt, "art.txt"), settings)) << what;

        std::vector<std::string> program = {"--firmware", "main.c"};
        program.insert(program.end(), c.options.begin(), c.options.end());
        ASSERT_EQ(run(program), kExitSuccess) << what << ": " << err.str();
        const std::string build = std::string("// Build: avr-gcc -mmcu=") + c.mmcu + " -DF_CPU=" +
                                  std::to_string(c.clockHz) + "UL ";
        EXPECT_NE(readFile("main.c").find(build), std::string::npos) << what << ": " << build;
    }
}

struct UsageCase {
    std::vector<std::string> options;
    std::string error;
};

TEST_F(BoardOption, ABoardNotInTheTableOrWithABareChipsOptionIsAUsageError)
{
    const UsageCase cases[] = {
        {{"--firmware", "main.c", "--board", "mega"},
         "--board needs uno, nano, nano-old, pro-mini-5v or pro-mini-3v3, not 'mega'"},
        {{"--firmware", "main.c", "--board", "atmega8"},
         "--board needs uno, nano, nano-old, pro-mini-5v or pro-mini-3v3, not 'atmega8' (a bare chip is named with "
         "--mcu)"},
        {{"--firmware", "main.c", "--board", "uno", "--mcu", "ATmega328P"}, "--board cannot be combined with --mcu"},
        {{"--target", "display", "--hex", "d.hex", "--board", "pro-mini-3v3", "--f-cpu", "8000000"},
         "--board cannot be combined with --f-cpu"},
        {{"--board", "uno"}, "--board needs --firmware"},
    };
    for (const UsageCase& c : cases) {
        EXPECT_EQ(run(c.options), kExitUsage) << c.error;
        EXPECT_EQ(err.str(), "ledcodegen-cli: " + c.error + "\nTry 'ledcodegen-cli --help' for more information.\n");
        for (const char* file : {"input.txt", "main.c", "d.hex"}) EXPECT_FALSE(fs::exists(file)) << file;
    }
}

} // namespace

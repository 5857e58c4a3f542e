// --flash, --port and --list-ports as the command line takes them, and a
// .hex file refused before avrdude is asked to write it; the flashing itself
// is tested against a simulated Uno (tests/firmware).
#include "ScratchFolder.h"
#include "cli/CommandLineProgram.h"
#include "core/files/FileLimits.h"
#include "core/firmware/IntelHex.h"
#include "core/flashing/FlashProgressText.h"
#include "core/numbers/DecimalSeparator.h"
#include "host/serial/SerialPorts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Calls the command line's entry point in-process with string streams, then checks the exit
// status, the text on each stream and, where it matters, which files were left in the scratch
// folder. Bad option combinations must end as usage errors, while a well-formed command naming an
// unsuitable .hex must end as a failure. The option and file tests walk tables of cases within one
// fixture, so the streams and the folder carry over from case to case and have to be reset where a
// check compares them.
class FlashOptions : public ScratchFolder {
protected:
    // Puts the options under test after an otherwise complete command that makes firmware, so a
    // refusal comes from the added options. Only err is cleared; out keeps what earlier calls
    // printed.
    int run(std::vector<std::string> extra)
    {
        std::vector<std::string> arguments{"--speed", "600", "--radius", "50", "--text", "HI", "--firmware", "main.c"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        err.str("");
        return led::cli::runCommandLine(arguments, led::DecimalSeparator::dot(), {in, out, err});
    }

    // Stays empty, so a command that reads standard input meets its end at once. GoogleTest builds
    // a new fixture for each test, so nothing in the streams passes between tests.
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
};

// One command line and its expected complaint. The message is searched for as a fragment when the
// options go through run(), but forms the whole sentence, without program name and hint, in the
// test of a file to flash.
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
        // The cases share one folder, so a file written by one case would also fail those after
        // it.
        EXPECT_FALSE(std::filesystem::exists("main.c")) << c.message;
        EXPECT_FALSE(std::filesystem::exists("input.txt")) << c.message;
    }
}

TEST_F(FlashOptions, FlashNeedsTheFirmware)
{
    err.str("");
    // Bypasses run(), which would supply the very --firmware option that has to be absent here.
    const int status = led::cli::runCommandLine({"--speed", "600", "--radius", "50", "--text", "HI", "--flash", "usbasp"},
                                                led::DecimalSeparator::dot(), {in, out, err});
    EXPECT_EQ(status, led::cli::kExitUsage);
    EXPECT_NE(err.str().find("--flash needs --firmware"), std::string::npos) << err.str();
}

// The ports are looked for in a device folder of the test's own: with a
// board plugged in, and with none.
TEST_F(FlashOptions, ListPortsPrintsDevicePathsOrSaysThereAreNone)
{
    std::filesystem::create_directory("dev");
    led::setDeviceFolder(folder() / "dev");
    EXPECT_EQ(led::cli::runCommandLine({"--list-ports"}, led::DecimalSeparator::dot(), {in, out, err}),
              led::cli::kExitSuccess);
    // Finding no port still counts as success: standard output stays empty, so it carries device
    // paths alone, and the explanation goes to the error stream.
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), led::noSerialPortText(led::Language::English) + "\n");
    EXPECT_NE(err.str().find("plug the board in by USB"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("dialout"), std::string::npos) << err.str();

    // An empty ordinary file with this name is enough to be listed as a port; no real device is
    // opened for the test.
    writeFile("dev/ttyUSB0", "");
    out.str("");
    err.str("");
    EXPECT_EQ(led::cli::runCommandLine({"--list-ports"}, led::DecimalSeparator::dot(), {in, out, err}),
              led::cli::kExitSuccess);
    // Put back before the last checks, because the setting outlives the call and later tests in
    // this process would otherwise look in this scratch folder. The checks above are EXPECTs,
    // which carry on after a failure, so this line is still reached.
    led::setDeviceFolder("/dev");
    EXPECT_EQ(out.str(), (folder() / "dev" / "ttyUSB0").string() + "\n");
    EXPECT_EQ(err.str(), "");
}

// FILE.hex, the one argument that is no option, goes with --flash alone.
TEST_F(FlashOptions, AFileToFlashTakesOnlyWhereAndForWhichChip)
{
    const UsageCase cases[] = {
        {{"a.hex"}, "unexpected argument 'a.hex'"},
        {{"--flash", "usbasp", "a.hex", "b.hex"}, "unexpected argument 'b.hex'"},
        {{"--flash", "usbasp", "--speed", "600", "a.hex"}, "--flash FILE.hex cannot be combined with --speed"},
        {{"--flash", "usbasp", "--f-cpu", "8000000", "a.hex"}, "--flash FILE.hex cannot be combined with --f-cpu"},
        {{"--flash", "usbasp", "--board", "nano", "--mcu", "ATmega328P", "a.hex"},
         "--board cannot be combined with --mcu"},
        {{"--flash", "usbasp", "--board", "atmega8", "a.hex"},
         "--board needs uno, nano, nano-old, pro-mini-5v or pro-mini-3v3, not 'atmega8' (a bare chip is named with "
         "--mcu)"},
        {{"--flash", "arduino", "a.hex"}, "The programmer arduino talks through a serial port: name it. (--port)"},
        {{"--flash", "stk500", "a.hex"},
         "--flash needs arduino, arduino-old, usbasp, usbtiny or avrispmkii, not 'stk500'"},
        {{"--flash", "usbasp"}, "--flash needs FILE.hex, or a drawing to make the program from (--speed, --radius...)"},
    };
    // Just the Intel HEX end record, whose bytes 00+00+00+01+FF add up to 0x100, a low byte of
    // zero as the checksum demands. The file exists, so a missing file cannot be the reason for a
    // refusal.
    writeFile("a.hex", ":00000001FF\n");
    for (const UsageCase& c : cases) {
        err.str("");
        EXPECT_EQ(led::cli::runCommandLine(c.options, led::DecimalSeparator::dot(), {in, out, err}),
                  led::cli::kExitUsage)
            << c.message;
        // Compares the whole stream, so a second complaint or a lost hint fails too.
        EXPECT_EQ(err.str(), std::string("ledcodegen-cli: ") + c.message +
                                 "\nTry 'ledcodegen-cli --help' for more information.\n");
    }
}

struct RefusedFileCase {
    const char* what;
    std::vector<std::string> options; // before the file
    std::string hex;
    std::string sentence;
};

// A program of bytes from address 0, as avr-objcopy writes one.
std::string programHex(std::uint32_t bytes)
{
    // With one segment starting at 0, the byte count is also how far the program reaches: 32257
    // bytes fill addresses 0 to 32256.
    const std::vector<led::HexSegment> segments{{0, std::vector<std::uint8_t>(bytes, 0x0C)}};
    return led::writeIntelHex(segments);
}

// Refused with one sentence and nothing of avrdude's: it never ran.
TEST_F(FlashOptions, AFileThatIsNoProgramForTheBoardIsRefusedBeforeAvrdude)
{
    // The oversized programs are one byte past their limit: 32256 + 1, 30720 + 1 and 16384 + 1.
    // Naming /dev/null meets the serial programmer's need for a port, so the run gets as far as
    // the file.
    const RefusedFileCase cases[] = {
        {"not Intel HEX", {"--flash", "usbasp"}, "PK\x03\x04 a zip file\n",
         "Cannot flash a.hex: it is not an Intel HEX file (Intel HEX line 1: does not start with ':')."},
        {"no program", {"--flash", "usbasp", "--mcu", "ATmega8"}, ":00000001FF\n",
         "Cannot flash a.hex: it holds no program."},
        {"into the Uno's bootloader", {"--flash", "arduino", "--port", "/dev/null"}, programHex(32257),
         "Cannot flash a.hex: its program reaches 32257 bytes into the flash, but through the Arduino Uno's "
         "bootloader a program takes at most 32256 bytes (the bootloader keeps the top 512)."},
        {"into a Pro Mini's bootloader", {"--flash", "arduino", "--port", "/dev/null", "--board", "pro-mini-5v"},
         programHex(30721),
         "Cannot flash a.hex: its program reaches 30721 bytes into the flash, but through the Arduino Pro Mini 5 V, "
         "16 MHz's bootloader a program takes at most 30720 bytes (the bootloader keeps the top 2048)."},
        {"past a bare chip's flash", {"--flash", "usbtiny", "--mcu", "atmega168"}, programHex(16385),
         "Cannot flash a.hex: its program reaches 16385 bytes into the flash, more than the ATmega168's 16384 "
         "bytes."},
        {"longer than any .hex", {"--flash", "usbasp"}, std::string(led::kHexFileLimit + 1, ':'),
         "Cannot read a.hex: it is longer than 1048576 bytes, far more than a .hex for these chips holds."},
    };
    for (const RefusedFileCase& c : cases) {
        writeFile("a.hex", c.hex);
        std::vector<std::string> arguments = c.options;
        arguments.push_back("a.hex");
        err.str("");
        EXPECT_EQ(led::cli::runCommandLine(arguments, led::DecimalSeparator::dot(), {in, out, err}),
                  led::cli::kExitFailure)
            << c.what;
        EXPECT_EQ(err.str(), c.sentence + "\n") << c.what;
    }
    // Nothing clears out inside the loop, so this single check covers every case.
    EXPECT_EQ(out.str(), "");
}

} // namespace

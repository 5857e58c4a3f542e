// The display program as the core writes it natively, for the web tests to
// hold the WebAssembly module's bytes against:
//   display-hex-reference CELLS BOARD CLOCK_HZ SYNC SPEED RADIUS SENSOR_ANGLE clockwise|anticlockwise hex|source
// CELLS is the page's 280 characters, read as the binding reads them; BOARD a
// row of the board table (uno, pro-mini-3v3...; a bare chip's row is named
// for the chip, atmega8...), whose chip and clock the program is made for,
// at CLOCK_HZ for a bare chip (a board's own clock counts for a board); SYNC
// the command line's "int0" or "none", the numbers written with a dot. Prints
// the .hex or the exported display.c; a refusal goes to stderr with status 1.

#include "core/firmware/Boards.h"
#include "core/firmware/DisplayProgram.h"
#include "core/firmware/DisplayTable.h"
#include "core/firmware/FirmwareOptions.h"
#include "core/numbers/NumberText.h"
#include "web/binding/PatternCells.h"

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

constexpr int kArgumentCount = 9;

double numberOf(const std::string& text)
{
    return static_cast<double>(led::parseNumber(text, led::DecimalSeparator(".")));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != kArgumentCount + 1) {
        std::cerr << "usage: display-hex-reference CELLS BOARD CLOCK_HZ SYNC SPEED RADIUS SENSOR_ANGLE "
                     "clockwise|anticlockwise hex|source\n";
        return 2;
    }
    const std::string sync = argv[4];
    const led::BoardChoice* board = led::findBoard(argv[2]);
    const led::ClockChoice* clock = led::findClock(static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10)));
    const led::PassStartChoice* start = led::findPassStart(sync);
    if (!board || !start || (led::isBareChip(*board) && !clock)) {
        std::cerr << "no such board, clock or sync\n";
        return 2;
    }
    led::DisplaySettings settings;
    settings.chip = &led::chipOf(*board);
    settings.clockHz = led::isBareChip(*board) ? clock->hz : board->clockHz;
    settings.mode = start->start == led::PassStart::IndexPulse ? led::DisplayMode::Measured
                                                               : led::DisplayMode::TypedSpeed;
    settings.typedRpm = numberOf(argv[5]);
    settings.radiusMm = numberOf(argv[6]);
    if (settings.mode == led::DisplayMode::Measured) settings.sensorAngleDegrees = numberOf(argv[7]);
    settings.rotation = std::string(argv[8]) == "anticlockwise" ? led::Rotation::Anticlockwise : led::Rotation::Clockwise;
    const led::LedPattern pattern = web::patternOf(argv[1]);
    try {
        std::cout << (std::string(argv[9]) == "source" ? led::displayProgramExport(pattern, settings, "display.c")
                                                       : led::displayHex(pattern, settings));
    } catch (const led::DisplayRefused& refused) {
        std::cerr << refused.what() << '\n';
        return 1;
    }
    return 0;
}

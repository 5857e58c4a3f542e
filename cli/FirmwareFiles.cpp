/*
 * Turns the firmware options of a command line into settings, and the settings into a program's
 * text and, on request, its built .hex. Names are looked up in the core's tables, and a failed
 * lookup ends in a UsageError that lists the names that would do. firmwareOptions takes the chip
 * and the clock through chosenBoard; makeFirmware then works from those settings and the pattern.
 * The results are returned as strings, while the build's messages go out at once, to err.
 */
#include "cli/FirmwareFiles.h"

#include "cli/Alternatives.h"
#include "cli/ProgramTargets.h"
#include "core/Errors.h"
#include "core/firmware/FirmwareProgram.h"
#include "host/process/HexBuild.h"

#include <charconv>
#include <ostream>

namespace led::cli {

namespace {

// The row a value named, or a usage error that lists the names of rows.
template <typename Row, typename Rows, typename NameOf>
const Row& chosenRow(const Row* row, const char* option, const std::string& value, const Rows& rows, NameOf nameOf)
{
    if (!row) throw UsageError(std::string(option) + " needs " + alternatives(rows, nameOf) + ", not '" + value + "'");
    return *row;
}

// The clock text names in Hz; 0, which no row has, for anything else.
std::uint32_t clockOf(const std::string& text)
{
    std::uint32_t hz = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), hz);
    // Both checks are needed: from_chars stops without an error at the first character that is no
    // digit, so "16MHz" reads as 16 with end short of the text and becomes 0. Empty text, a sign
    // or a number past 32 bits sets error.
    return error == std::errc() && end == text.data() + text.size() ? hz : 0;
}

} // namespace

const BoardChoice& chosenBoard(const CommandLineOptions& options)
{
    const auto name = [](const auto& row) { return std::string(row.name); };
    if (options.chip) return bareBoardOf(chosenRow(findChip(*options.chip), "--mcu", *options.chip, chips(), name));
    if (!options.board) return defaultBoard();
    const BoardChoice* board = findBoard(*options.board);
    // findBoard may return a bare chip's row, which --board does not accept; the message then
    // points to --mcu. An unknown name leaves board null and is refused by chosenRow below.
    if (board && isBareChip(*board)) {
        throw UsageError("--board needs " + alternatives(arduinoBoards(), name) + ", not '" + *options.board +
                         "' (a bare chip is named with --mcu)");
    }
    return chosenRow(board, "--board", *options.board, arduinoBoards(), name);
}

// The display program's target is no row of the core's table (see
// displaySettings).
FirmwareOptions firmwareOptions(const CommandLineOptions& options)
{
    FirmwareOptions firmware;
    const auto name = [](const auto& row) { return std::string(row.name); };
    if (options.firmwareTarget && !choosesDisplayProgram(options)) {
        firmware.target = chosenRow(findFirmwareTarget(*options.firmwareTarget), "--target", *options.firmwareTarget,
                                    programTargetNames(), [](const std::string& target) { return target; })
                              .target;
    }
    const BoardChoice& board = chosenBoard(options);
    firmware.chip = &chipOf(board);
    if (!isBareChip(board)) firmware.clockHz = board.clockHz;
    // Comes after the board's clock, so --f-cpu overrides it. A bare chip without --f-cpu keeps
    // the default of FirmwareOptions.
    if (options.clockHz) {
        firmware.clockHz = chosenRow(findClock(clockOf(*options.clockHz)), "--f-cpu", *options.clockHz, clocks(),
                                     [](const ClockChoice& row) { return std::to_string(row.hz); })
                               .hz;
    }
    if (options.sync) {
        firmware.start = chosenRow(findPassStart(*options.sync), "--sync", *options.sync, passStarts(), name).start;
    }
    if (options.closeLastColumn) firmware.lastColumn = LastColumn::Closed;
    return firmware;
}

FirmwareFiles makeFirmware(const CommandLineOptions& options, const FirmwareOptions& firmware,
                           const LedPattern& pattern, const DecimalSeparator& separator, std::ostream& err)
{
    FirmwareFiles files;
    // speedText and radiusText must hold values before the call, as they are dereferenced here.
    files.program =
        writeFirmwareProgram(*options.speedText, *options.radiusText, pattern, separator, firmware).text;
    if (!options.hexPath && !options.flashProgrammer) return files;
    const HexBuild build = buildHex(*files.program, firmware, nullptr, Language::English);
    // Written before the outcome is looked at, so the messages also appear when the build failed.
    err << build.messages;
    if (build.outcome != HexBuildOutcome::Built) {
        throw Exception("Cannot build " + options.hexPath.value_or("the .hex to flash") + ": " +
                        hexBuildProblem(build.outcome, Language::English));
    }
    files.hex = build.hex;
    return files;
}

} // namespace led::cli

#pragma once
// --firmware and its settings: the choices named by the core's option
// tables, and the program and its .hex made before anything is written.

#include "cli/CommandLineOptions.h"
#include "core/firmware/Boards.h"
#include "core/firmware/FirmwareOptions.h"
#include "core/numbers/DecimalSeparator.h"
#include "core/pattern/LedPattern.h"

#include <iosfwd>
#include <optional>
#include <string>

namespace led::cli {

// The board --board names (one of arduinoBoards()), the bare row of the chip
// --mcu names, or with neither the default board, the Uno. A name not in the
// tables is a usage error that lists their names.
const BoardChoice& chosenBoard(const CommandLineOptions& options);

// The firmware settings by the option tables' names; a name not in them is a
// usage error that lists the table's names, raised before anything is read.
// The chip and its clock are the board's, or a bare chip's --mcu and --f-cpu.
// With --target display only the chip, the clock and --sync are read.
FirmwareOptions firmwareOptions(const CommandLineOptions& options);

// The firmware program and its .hex, made before anything is written; each
// when its option asks for it.
struct FirmwareFiles {
    std::optional<std::string> program; // --firmware
    std::optional<std::string> hex;     // --hex
};

// The program for firmware, and with --hex or --flash its build, whose compiler
// messages go to err; a failed build throws.
FirmwareFiles makeFirmware(const CommandLineOptions& options, const FirmwareOptions& firmware,
                           const LedPattern& pattern, const DecimalSeparator& separator, std::ostream& err);

} // namespace led::cli

#pragma once
// --flash, --port and --list-ports: the run's .hex written into the board
// through avrdude (host/process/AvrdudeRun.h), with the catalogue's sentence
// for the outcome, and the serial ports a board may be on.

#include "cli/CommandLineOptions.h"
#include "core/firmware/FirmwareOptions.h"

#include <iosfwd>
#include <string>

namespace led::cli {

// A programmer that is not in the table, a bootloader programmer without
// --port or a USB one with it are usage errors, raised before anything is
// read or written.
void checkFlashOptions(const CommandLineOptions& options);

// Flashes hex with the programmer options name and returns once the board's
// flash was verified; otherwise writes avrdude's messages to err and throws
// an Exception whose message says what went wrong and what to do. With
// terminal, avrdude's progress is drawn on err as it goes.
void flashBoard(const CommandLineOptions& options, const FirmwareOptions& firmware, const std::string& hex,
                std::ostream& err, bool terminal);

// One port a line: its path, and the device it leads to when that differs.
void listPorts(std::ostream& out);

} // namespace led::cli

#pragma once
// --flash, --port and --list-ports: a .hex written into the board through
// avrdude (host/process/AvrdudeRun.h), the run's own or an existing file,
// with the catalogue's sentence for the outcome, and the serial ports a
// board may be on. On a board (--board, or the Uno by default), --flash
// arduino is the board's own bootloader at its speed.

#include "cli/CommandLineOptions.h"
#include "cli/ProgramStreams.h"
#include "core/firmware/FirmwareOptions.h"

#include <iosfwd>
#include <string>

namespace led::cli {

// A programmer that is not in the table, a bootloader programmer without
// --port or a USB one with it are usage errors, raised before anything is
// read or written.
void checkFlashOptions(const CommandLineOptions& options);

// Flashes hex, the program the run made, with the programmer options name
// and returns once the board's flash was verified; otherwise writes
// avrdude's messages to err and throws an Exception whose message says what
// went wrong and what to do. With terminal, the run's phases and avrdude's
// progress are drawn on err as they go.
void flashBoard(const CommandLineOptions& options, const std::string& hex, std::ostream& err, bool terminal);

// The same for the .hex file options.flashFile names, read within
// kHexFileLimit, for the board or chip options name. A file that is not
// Intel HEX, holds no program or does not fit the flash below the board's
// bootloader is refused (Exception) before avrdude runs.
void flashHexFile(const CommandLineOptions& options, std::ostream& err, bool terminal);

// One port a line on out: its path, and the device it leads to when that
// differs. With none, says on err what to do.
void listPorts(ProgramStreams streams);

} // namespace led::cli

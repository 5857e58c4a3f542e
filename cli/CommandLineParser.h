#pragma once
// The command line of ledcodegen-cli, in the GNU long form: "--name value" or
// "--name=value", and "-h" for --help. The one other argument is the .hex
// that --flash writes without making a program (FILE.hex). The options
// themselves are the rows of OptionTable.

#include "cli/CommandLineOptions.h"

#include <string>
#include <vector>

namespace led::cli {

// arguments without the program name. --help and --version stop the parsing
// where they stand: whatever follows them is not looked at. Throws UsageError for an
// unknown or repeated option, a missing value, a value given to an option that
// takes none, a missing required option, no or several sources of the
// pattern, a setting of a source without that source (--text-column without
// --text, --threshold, --invert, --fit or --keep-margins without --image),
// --dump mixed with other
// options, --print-pattern mixed with the command's own options, or
// --anticlockwise without --preview or --target display, a firmware setting
// without --firmware (with --target display, without --firmware or --hex),
// --sensor-angle without --target display, or --close-last-column with it,
// --board with --mcu or --f-cpu, --flash with neither FILE.hex nor a drawing,
// FILE.hex without --flash or with any option but --flash, --port, --board
// and --mcu, or a second FILE.hex.
CommandLineOptions parseCommandLine(const std::vector<std::string>& arguments);

} // namespace led::cli

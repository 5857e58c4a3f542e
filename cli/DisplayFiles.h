#pragma once
// --target display: the display program's settings from the command line,
// and its .hex and source, made before anything is written. The .hex is the
// core's (displayHex): the table put into the embedded image, no compiler.

#include "cli/CommandLineOptions.h"
#include "cli/FirmwareFiles.h"
#include "core/firmware/DisplayTable.h"
#include "core/numbers/DecimalSeparator.h"
#include "core/pattern/LedPattern.h"

namespace led::cli {

// The settings the command line gives whatever the numbers: --mcu, --f-cpu,
// --sync (int0 the measured mode, none the typed speed), --anticlockwise
// and --sensor-angle, read with separator. A name not in the tables, or an
// angle that is no number, is a UsageError, raised before anything is read;
// whether the chip can draw the angle is the core's to judge (DisplayRefused).
DisplaySettings displaySettings(const CommandLineOptions& options, const DecimalSeparator& separator);

// With --hex the .hex, with --firmware the source with its table, at the
// typed speed and radius. Throws the command's error for a speed or radius
// that is no number, and DisplayRefused for what the chip cannot draw.
FirmwareFiles makeDisplayFiles(const CommandLineOptions& options, DisplaySettings settings, const LedPattern& pattern,
                               const DecimalSeparator& separator);

} // namespace led::cli

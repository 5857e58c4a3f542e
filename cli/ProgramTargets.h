#pragma once
// The programs --target names: the core's line-for-line programs
// (firmwareTargets(), FirmwareOptions.h) and, beside them, the display
// program (DisplayProgram.h), which draws the picture from a table in flash
// and whose .hex is written without a compiler.

#include "cli/CommandLineOptions.h"

#include <string>
#include <string_view>
#include <vector>

namespace led::cli {

inline constexpr std::string_view kDisplayTargetName = "display";

// "c", "arduino", "display": the core's table in its order, then the
// display program.
std::vector<std::string> programTargetNames();

// --target display: the display program instead of a line-for-line one.
bool choosesDisplayProgram(const CommandLineOptions& options);

} // namespace led::cli

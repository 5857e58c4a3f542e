#pragma once
// ledcodegen-cli from its arguments to its exit status, with the streams and
// the locale's decimal separator handed in so that it can run inside a test.

#include "cli/ProgramStreams.h"
#include "core/numbers/DecimalSeparator.h"

#include <string>
#include <vector>

namespace led::cli {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1; // the command or a file failed
inline constexpr int kExitUsage = 2;   // the command line is wrong, as GNU tools report it

// Runs what the arguments (without the program name) ask for. Failures of the
// command are reported on err with the text the window's error box shows
// (messageForDisplay); usage errors with the program name and a hint to --help.
// Either message has its control characters written out
// (escapeControlCharacters), since it may quote what the user typed.
int runCommandLine(const std::vector<std::string>& arguments, const DecimalSeparator& localeSeparator,
                   ProgramStreams streams);

} // namespace led::cli

#pragma once
// Where ledcodegen-cli takes the cells from: text art or a code file
// (--pattern), a text in the dot font (--text) or a picture (--image), and
// the inputs read for them, a file or the standard input ("-").

#include "cli/CommandLineOptions.h"
#include "cli/ProgramStreams.h"
#include "core/files/TextFiles.h"
#include "core/numbers/DecimalSeparator.h"
#include "core/pattern/LedPattern.h"

#include <string>

namespace led::cli {

// The whole input at path, or the standard input for "-", within limit.
std::string readInput(const std::string& path, std::istream& in, const ReadLimit& limit = kTextFileRead);
// How messages name the input at path.
std::string sourceName(const std::string& path);

// The cells from whichever source the options name: text art or a code
// file, a text or a picture. What a text or a picture lost on the way is
// said on streams.err.
LedPattern readPattern(const CommandLineOptions& options, ProgramStreams streams, const DecimalSeparator& separator);

} // namespace led::cli

#pragma once
// The rules for the files ledcodegen-cli writes: no two of its inputs and
// outputs may be one file, an output may be the standard output (then the
// two numbers go to the standard error), and each file is written whole.

#include "cli/CommandLineOptions.h"
#include "cli/ProgramStreams.h"
#include "core/Errors.h"

#include <iosfwd>
#include <string>

namespace led::cli {

// The pattern, the code file and the preview must be three files: writing
// one over another would lose the pattern or leave a code file that is a
// picture. Checked before anything is read or written; a UsageError names
// both options.
void refuseSharedFiles(const CommandLineOptions& options, const std::string& codeFilePath);

// Where the two numbers go: the standard output, unless the code file or the
// preview is written there; then the standard error, so that the standard
// output holds that file alone, whole, with nothing before or inside it.
std::ostream& resultStream(const CommandLineOptions& options, const std::string& codeFilePath, ProgramStreams streams);

// The error of writing the code file, naming it; a reader that went away is
// said as such.
Exception codeFileError(const std::string& codeFilePath, const EInOutError& error);

// Writes a whole file (see writeWholeFile); a save that could only be made
// in place is said on err.
void saveWholeFile(const std::string& path, const std::string& bytes, std::ostream& err);

} // namespace led::cli

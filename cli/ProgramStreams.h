#pragma once
// The streams a run of ledcodegen-cli reads and writes, handed in so that it
// can run inside a test.

#include <iosfwd>

namespace led::cli {

// The path that stands for the standard input, or for an output the
// standard output (see OwnDescriptor.h).
inline constexpr const char* kStandardInputPath = "-";
// How the standard input is named in messages.
inline constexpr const char* kStandardInputName = "standard input";

struct ProgramStreams {
    std::istream& in;  // read for "--pattern -"; a read error should throw (DescriptorInput.h)
    std::ostream& out; // the results, the dump, the help: nothing else
    std::ostream& err; // every error message
};

} // namespace led::cli

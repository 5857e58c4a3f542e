#pragma once
// Compares the software extended type with the x87 hardware, bit for bit, on
// random operands weighted toward the edges of the format: halfway cases and
// carries out of the significand, the largest and smallest normal and
// subnormal values, infinities and NaNs, and values near the ends of the
// double range for the conversions. Only built where long double is x87.
// Shared by a bounded test in core_tests and by the full run in
// bench/extended_differential.

#include "core/numbers/SoftExtended.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace led::differential {

enum class Operation {
    Add,
    Subtract,
    Multiply,
    Divide,
    Compare,
    ToDouble,
    FromDouble,
    FromInteger,
    DecimalDigits,
    Count
};

struct Report {
    std::array<std::uint64_t, static_cast<std::size_t>(Operation::Count)> performed{};
    std::uint64_t mismatches = 0;
    std::vector<std::string> firstMismatches; // described, at most a few
};

// Runs operations random operations from seed and reports what differed.
Report run(std::uint64_t seed, std::uint64_t operations);

const char* operationName(Operation operation);

// The x87 value with x's bits, as the hardware side of every comparison is
// made: the core's own packing (hardwareExtended), checked, like
// SoftExtended's reading of a long double, against bit patterns written out
// by hand (ExtendedDifferentialTest).
long double x87Value(SoftExtended x);

} // namespace led::differential

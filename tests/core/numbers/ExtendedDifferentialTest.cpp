// The software extended type against the x87 hardware, a bounded share of
// the full run that bench/extended_differential makes, after both ways
// between the two, which the run takes on trust, are checked against bit
// patterns written out by hand.

#include "ExtendedDifferential.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace {

using led::SoftExtended;

// The bytes of an x87 value that hold it; the rest of a long double is padding.
constexpr std::size_t kX87Bytes = 10;

// Values with their x87 encodings: the sign and the 15-bit exponent (biased
// by 16383), and the 64-bit significand with its explicit integer bit.
struct KnownPattern {
    const char* name;
    long double value;
    std::uint16_t signExponent;
    std::uint64_t significand;
};

const KnownPattern kKnownPatterns[] = {
    {"1", 1.0L, 0x3FFF, 0x8000000000000000},
    {"-2", -2.0L, 0xC000, 0x8000000000000000},
    {"3", 3.0L, 0x4000, 0xC000000000000000},
    {"0.1, rounded up in its last bit", 0.1L, 0x3FFB, 0xCCCCCCCCCCCCCCCD},
    {"zero", 0.0L, 0x0000, 0x0000000000000000},
    {"minus zero", -0.0L, 0x8000, 0x0000000000000000},
    {"smallest subnormal, 2^-16445", 0x1p-16445L, 0x0000, 0x0000000000000001},
    {"largest subnormal", 0x0.fffffffffffffffep-16382L, 0x0000, 0x7FFFFFFFFFFFFFFF},
    {"smallest normal, 2^-16382", 0x1p-16382L, 0x0001, 0x8000000000000000},
    {"largest finite", 0x1.fffffffffffffffep16383L, 0x7FFE, 0xFFFFFFFFFFFFFFFF},
    {"infinity", std::numeric_limits<long double>::infinity(), 0x7FFF, 0x8000000000000000},
    {"minus infinity", -std::numeric_limits<long double>::infinity(), 0xFFFF, 0x8000000000000000},
    {"quiet NaN", std::numeric_limits<long double>::quiet_NaN(), 0x7FFF, 0xC000000000000000},
};

TEST(SoftExtended, ReadsAndWritesTheX87BitsWrittenOutByHand)
{
    for (const KnownPattern& known : kKnownPatterns) {
        SCOPED_TRACE(known.name);
        const SoftExtended read(known.value);
        EXPECT_EQ(read.signExponent(), known.signExponent);
        EXPECT_EQ(read.significand(), known.significand);
        const long double written =
            led::differential::x87Value(SoftExtended::fromBits(known.signExponent, known.significand));
        EXPECT_EQ(std::memcmp(&written, &known.value, kX87Bytes), 0);
    }
}

// A fixed seed, so a failure here can be run again; the full run picks its own.
constexpr std::uint64_t kSeed = 20240614;
// About two seconds' worth; fewer in unoptimised and sanitizer builds, where
// each costs ten times as much.
#ifdef NDEBUG
constexpr std::uint64_t kOperations = 1500000;
#else
constexpr std::uint64_t kOperations = 150000;
#endif

TEST(SoftExtended, MatchesTheX87HardwareBitForBit)
{
    const auto report = led::differential::run(kSeed, kOperations);
    for (const auto& mismatch : report.firstMismatches) ADD_FAILURE() << mismatch;
    EXPECT_EQ(report.mismatches, 0u);
    for (std::size_t i = 0; i < report.performed.size(); ++i) {
        EXPECT_GT(report.performed[i], 0u) << led::differential::operationName(static_cast<led::differential::Operation>(i));
    }
}

} // namespace

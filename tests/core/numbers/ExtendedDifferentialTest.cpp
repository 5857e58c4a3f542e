// The software extended type against the x87 hardware, a bounded share of
// the full run that bench/extended_differential makes.

#include "ExtendedDifferential.h"

#include <gtest/gtest.h>

namespace {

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

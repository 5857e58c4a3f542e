/*
 * Checks how a 64-bit mantissa with a power of two becomes 18 decimal digits and a decimal
 * exponent. Each row runs as its own test through roundedDecimalDigits. The digits are read as a
 * fraction after "0.", so the value one is 0.1 times 10^1 and has exponent 1.
 */
#include "core/numbers/DecimalDigits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

constexpr int kDigits = 18;

struct DigitsCase {
    std::string what;
    // Mantissa, then binary exponent: {1, -1074} is 1 x 2^-1074. The mantissa need not have its
    // top bit set.
    led::ExtendedParts value;
    std::string digits;
    int exponent;
};

class DecimalDigitsOf : public ::testing::TestWithParam<DigitsCase> {};

TEST_P(DecimalDigitsOf, RoundToNearestEven)
{
    const auto& [what, value, digits, exponent] = GetParam();
    const led::DecimalDigits result = led::roundedDecimalDigits(value, kDigits);
    EXPECT_EQ(result.digits, digits) << what;
    EXPECT_EQ(result.exponent, exponent) << what;
}

constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

// The tie rows have 19 digits, so the last 5 is exactly half a unit: ...00|5 stays at 00, ...01|5
// goes up to 02. In the carry row eighteen nines round up to 10^18, one digit too many, so the
// digits become 1 and zeros and the exponent rises from 19 to 20.
INSTANTIATE_TEST_SUITE_P(Values, DecimalDigitsOf, ::testing::Values(
    DigitsCase{"one", {1, 0}, "100000000000000000", 1},
    DigitsCase{"a tie rounds to the even 0", {1000000000000000005, 0}, "100000000000000000", 19},
    DigitsCase{"a tie rounds to the even 2", {1000000000000000015, 0}, "100000000000000002", 19},
    DigitsCase{"a carry into a new digit", {9999999999999999995u, 0}, "100000000000000000", 20},
    DigitsCase{"2^64 - 1", {kAllOnes, 0}, "184467440737095516", 20},
    DigitsCase{"the largest extended value", {kAllOnes, 16320}, "118973149535723177", 4933},
    DigitsCase{"the smallest subnormal", {1, -16445}, "364519953188247460", -4950},
    DigitsCase{"the smallest double subnormal", {1, -1074}, "494065645841246544", -323},
    DigitsCase{"0.1 as a double", {0x1999999999999A, -56}, "100000000000000006", 0},
    DigitsCase{"1 / 3 in extended", {0xaaaaaaaaaaaaaaab, -65}, "333333333333333333", 0}));

} // namespace

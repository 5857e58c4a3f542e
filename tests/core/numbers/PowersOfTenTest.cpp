#include "core/numbers/BigUnsigned.h"
#include "core/numbers/NumberText.h"
#include "core/numbers/PowersOfTen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using led::BigUnsigned;
using led::Extended;

namespace {

// Whether significand * 2^exponent is 10^n rounded to nearest even with a
// 64-bit significand: it lies within half a unit of 10^n (exactly half only
// with an even significand) and the significand has 64 bits unless exact.
// Checked on the exact integers 2 * 10^n and (2 * significand +- 1) * 2^exponent.
::testing::AssertionResult isCorrectlyRounded(const BigUnsigned& powerOfTen, int n, led::ExtendedParts parts)
{
    BigUnsigned twice = powerOfTen;
    twice.shiftLeft(1);
    if (parts.exponent < 0) return ::testing::AssertionFailure() << "10^" << n << " has a fraction";
    BigUnsigned value(parts.significand);
    value.shiftLeft(parts.exponent + 1); // 2 * significand * 2^exponent
    if (value == twice) return ::testing::AssertionSuccess();
    if (parts.significand >> 63 == 0) return ::testing::AssertionFailure() << "10^" << n << " inexact but unnormalised";
    BigUnsigned halfUnit(1);
    halfUnit.shiftLeft(parts.exponent);
    BigUnsigned difference = value > twice ? value : twice;
    difference.subtract(value > twice ? twice : value);
    if (difference < halfUnit || (difference == halfUnit && (parts.significand & 1) == 0)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "10^" << n << " is not correctly rounded";
}

TEST(PowersOfTen, EveryFinitePowerIsCorrectlyRounded)
{
    BigUnsigned power(1);
    for (int n = 0; n <= led::kLargestFinitePowerOfTen; ++n) {
        const led::ExtendedParts parts = led::roundedPowerOfTen(n);
        ASSERT_TRUE(isCorrectlyRounded(power, n, parts));
        const Extended value = led::powerOfTen(n);
        EXPECT_EQ(value, led::extendedFromParts<Extended>(parts.significand, parts.exponent)) << n;
        ASSERT_FALSE(led::isInfinite(value)) << n;
        power.multiplyBy(10);
    }
    EXPECT_TRUE(led::isInfinite(led::powerOfTen(led::kLargestFinitePowerOfTen + 1)));
}

TEST(PowersOfTen, AgreeWithTheCLibrarysCorrectlyRoundedReading)
{
    if constexpr (!led::kExtendedIsHardware) GTEST_SKIP() << "long double is not the extended type here";
    for (int n = 0; n <= led::kLargestFinitePowerOfTen; ++n) {
        const std::string text = "1e" + std::to_string(n);
        EXPECT_EQ(led::powerOfTen(n), static_cast<Extended>(std::strtold(text.c_str(), nullptr))) << text;
    }
}

TEST(PowersOfTen, ScaleTextsToTheCorrectlyRoundedValue)
{
    // 10^43 is one where the C library's powl is a unit off; 7e-70 divides by
    // 10^70, another.
    const led::DecimalSeparator dot = led::DecimalSeparator::dot();
    const auto [significand, exponent] = led::roundedPowerOfTen(43);
    EXPECT_EQ(led::parseNumber("1e43", dot), led::extendedFromParts<Extended>(significand, exponent));
    EXPECT_EQ(led::parseNumber("7e-70", dot), Extended{7} / led::powerOfTen(70));
    EXPECT_EQ(led::parseNumber("1e70", dot), led::powerOfTen(70));
}

} // namespace

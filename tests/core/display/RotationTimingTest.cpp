/*
 * Checks the timing worked out from the typed speed and radius: the time of a turn, the
 * circumference, how many columns fit and how long one lasts. Plain tests compare exact doubles,
 * one table compares the texts formatNumber makes of the results, and another compares the
 * exception's type and message. The failing rows also fix the order of the work, since the first
 * error met is the one reported.
 */
#include "core/Errors.h"
#include "core/numbers/NumberText.h"
#include "core/display/RotationTiming.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using led::computeTiming;
using led::DecimalSeparator;
using led::formatNumber;

namespace {

const DecimalSeparator kDot = DecimalSeparator::dot();
const DecimalSeparator kComma{","};

// 60 / 1500 = 0.04 s, 2 × 3.14 × 50 = 314, 314 / 3.2 = 98.125, and 0.04 s / 98.125 = 407.643...
// us. Pi counts as 3.14; a more exact value would break these expectations.
TEST(ComputeTiming, WorkedExampleGivesTheExactDoubles)
{
    const auto timing = computeTiming("1500", "50", kDot);
    EXPECT_EQ(timing.revolutionTime, 0.04);
    EXPECT_EQ(timing.circumference, 314.0);
    EXPECT_EQ(timing.pointCount, 98.125);
    EXPECT_EQ(timing.pointPeriod, 407.64331210191085);
}

// 2 × 3.14 × 16 / 3.2 is 31.4, yet the expected double is not the one nearest to 31.4: the
// rounding left by the calculation is part of the result. The text hides it by showing fewer
// digits.
TEST(ComputeTiming, PointCountIsRoundedToDoubleOnly)
{
    const auto timing = computeTiming("600", "16", kDot);
    EXPECT_EQ(timing.pointCount, 31.400000000000002);
    EXPECT_EQ(formatNumber(timing.pointCount, kDot), "31.4");
}

struct ShownCase {
    std::string speed;
    std::string radius;
    std::string separator;
    std::string pointPeriod;
    std::string pointCount;
};

class ComputeTimingShows : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ComputeTimingShows, TheTextsOfBothResults)
{
    const auto& c = GetParam();
    const DecimalSeparator separator{c.separator};
    const auto timing = computeTiming(c.speed, c.radius, separator);
    EXPECT_EQ(formatNumber(timing.pointPeriod, separator), c.pointPeriod);
    EXPECT_EQ(formatNumber(timing.pointCount, separator), c.pointCount);
}

// A negative speed makes just the period negative, while a negative radius turns the count
// negative too. Blanks around a number are accepted.
INSTANTIATE_TEST_SUITE_P(Examples, ComputeTimingShows, ::testing::Values(
    ShownCase{"1500", "50", ".", "407.643312101911", "98.125"},
    ShownCase{" 1500 ", "50", ".", "407.643312101911", "98.125"},
    ShownCase{"3000", "40", ".", "254.777070063694", "78.5"},
    ShownCase{"-1500", "50", ".", "-407.643312101911", "98.125"},
    ShownCase{"1500", "-50", ".", "-407.643312101911", "-98.125"},
    ShownCase{"1500", "50", ",", "407,643312101911", "98,125"},
    ShownCase{"1500", "2,5", ",", "8152,86624203822", "4,90625"},
    ShownCase{"600", "16", ".", "3184.71337579618", "31.4"},
    // revolutionTime underflows to zero silently.
    ShownCase{"1e500", "50", ".", "0", "98.125"}));

struct FailureCase {
    std::string speed;
    std::string radius;
    std::string separator;
    std::string message;
    std::function<bool(const led::Exception&)> isExpectedKind;
};

// Builds a check that Kind, or a type derived from it, was thrown, so that a table row can carry
// the expected type as a value.
template <typename Kind>
std::function<bool(const led::Exception&)> kind()
{
    return [](const led::Exception& e) { return dynamic_cast<const Kind*>(&e) != nullptr; };
}

class ComputeTimingFails : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ComputeTimingFails, WithTheFirstErrorItMeets)
{
    const auto& c = GetParam();
    try {
        computeTiming(c.speed, c.radius, DecimalSeparator{c.separator});
        FAIL() << "no error for speed [" << c.speed << "] radius [" << c.radius << "]";
    } catch (const led::Exception& error) {
        EXPECT_EQ(error.message(), c.message);
        EXPECT_TRUE(c.isExpectedKind(error)) << typeid(error).name();
    }
}

// "0" with "abc" reports the division, because 60 / speed is worked out before the radius is
// parsed. 1E-400 is too small for a double yet does not count as zero: 60 divided by it overflows.
// 1e500 gives a turn of 0 s, so with radius 0 the period is 0 / 0, an invalid operation and not a
// division by zero.
INSTANTIATE_TEST_SUITE_P(Table, ComputeTimingFails, ::testing::Values(
    FailureCase{"", "", ".", "'' is not a valid floating point value", kind<led::EConvertError>()},
    FailureCase{"abc", "50", ".", "'abc' is not a valid floating point value", kind<led::EConvertError>()},
    FailureCase{"0", "abc", ".", "Floating point division by zero", kind<led::EZeroDivide>()},
    FailureCase{"-0", "50", ".", "Floating point division by zero", kind<led::EZeroDivide>()},
    FailureCase{"1500", " x ", ".", "' x ' is not a valid floating point value", kind<led::EConvertError>()},
    FailureCase{"1500", "2.5", ",", "'2.5' is not a valid floating point value", kind<led::EConvertError>()},
    FailureCase{"1500", "0", ".", "Floating point division by zero", kind<led::EZeroDivide>()},
    FailureCase{"1E-400", "50", ".", "Floating point overflow", kind<led::EOverflow>()},
    FailureCase{"1E-400", "abc", ".", "Floating point overflow", kind<led::EOverflow>()},
    FailureCase{"1500", "1e400", ".", "Floating point overflow", kind<led::EOverflow>()},
    FailureCase{"1e-300", "1e-300", ".", "Floating point overflow", kind<led::EOverflow>()},
    FailureCase{"1e500", "0", ".", "Invalid floating point operation", kind<led::EInvalidOp>()}));

} // namespace

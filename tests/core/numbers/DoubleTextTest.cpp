#include "core/numbers/DoubleText.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

// Ties go to the even digit on the exact binary value (0.125 is exact, so is
// 0.375); 0.1 shows the binary value's own digits once enough are asked for.
TEST(FixedDoubleText, RoundsTheExactValueToNearestEven)
{
    struct Case {
        double value;
        int decimals;
        std::string text;
    };
    for (const Case& c : {Case{0.125, 2, "0.12"}, Case{0.375, 2, "0.38"}, Case{2.5, 0, "2"}, Case{123.456, 1, "123.5"},
                          Case{-0.0001, 2, "-0.00"}, Case{1e20, 0, "100000000000000000000"},
                          Case{0.1, 19, "0.1000000000000000056"}, Case{5e-324, 3, "0.000"}}) {
        EXPECT_EQ(led::fixedDoubleText(c.value, c.decimals), c.text) << c.value << " to " << c.decimals;
    }
}

// Whole numbers past 2^53 keep their exact digits in fixed notation; the
// smallest subnormal and the largest double read back in the fewest digits.
TEST(ShortestDoubleText, WritesTheFewestDigitsThatReadBack)
{
    struct Case {
        double value;
        std::string text;
    };
    const double inf = std::numeric_limits<double>::infinity();
    for (const Case& c : {Case{0.01, "0.01"}, Case{10000, "10000"}, Case{-20000.5, "-20000.5"}, Case{0.3, "0.3"},
                          Case{1e23, "1e+23"}, Case{1.2345678901234568e20, "123456789012345683968"},
                          Case{5e-324, "5e-324"}, Case{1.7976931348623157e308, "1.7976931348623157e+308"},
                          Case{-0.0, "-0"}, Case{inf, "inf"}, Case{-inf, "-inf"}}) {
        EXPECT_EQ(led::shortestDoubleText(c.value), c.text) << c.text;
    }
}

} // namespace

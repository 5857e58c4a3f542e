/*
 * Checks figureText, which rounds to a given number of decimals, and shortestText, which writes a
 * number without being told how many digits to use.
 */
#include "core/numbers/FigureText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(FigureText, RoundsDropsTrailingZerosAndUsesTheSeparator)
{
    const led::DecimalSeparator dot = led::DecimalSeparator::dot();
    const led::DecimalSeparator comma(",");
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        int decimals;
        // A reference, so the separators have to outlive the cases, as dot and comma do.
        const led::DecimalSeparator& separator;
        std::string text;
    };
    // The decimals are an upper limit: 25 with two stays "25". A value that rounds to zero loses
    // its minus sign, as -0.0001 does, and the tie 2.5 goes to the even 2.
    for (const Case& c : {Case{3.663, 3, dot, "3.663"}, Case{3.6634, 2, comma, "3,66"}, Case{25, 2, dot, "25"},
                          Case{0.0457, 1, dot, "0"}, Case{-0.0001, 2, dot, "0"}, Case{-407, 0, dot, "-407"},
                          Case{2.5, 0, dot, "2"}, Case{1e20, 0, dot, "1" + std::string(20, '0')},
                          Case{inf, 2, dot, "∞"}, Case{-inf, 2, dot, "-∞"},
                          Case{std::numeric_limits<double>::quiet_NaN(), 2, dot, "?"}}) {
        EXPECT_EQ(led::figureText(c.value, c.decimals, c.separator), c.text) << c.value;
    }
}

// The limits in messages and help read back as the very numbers.
TEST(ShortestText, ReadsBackAsTheValue)
{
    EXPECT_EQ(led::shortestText(0.01), "0.01");
    EXPECT_EQ(led::shortestText(10000), "10000");
    EXPECT_EQ(led::shortestText(-20000.5), "-20000.5");
    EXPECT_EQ(led::shortestText(1e100), "1e+100");
}

} // namespace

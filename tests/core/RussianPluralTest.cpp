/*
 * Checks which of three noun forms a count takes in Russian and how the two are written together.
 * The table goes through russianCount with one noun, while the ends of the 64-bit range go
 * straight to russianPluralForm.
 */
#include "core/RussianPlural.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

using led::RussianNoun;
using led::RussianPluralForm;
using led::russianCount;
using led::russianPluralForm;

namespace {

// The forms stand in the order they take after 1, after 2 and after 5.
constexpr RussianNoun kLines{"строка", "строки", "строк"};

struct CountCase {
    std::int64_t count;
    std::string text;
};

class RussianCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(RussianCount, TakesTheFormOfItsLastTwoDigits)
{
    EXPECT_EQ(russianCount(GetParam().count, kLines), GetParam().text);
}

// The cases gather where the form changes: 21 and 101 go with 1, but 11 and 111 do not. A negative
// count goes by its magnitude, so -23 reads as 23.
INSTANTIATE_TEST_SUITE_P(
    Cases, RussianCount,
    ::testing::Values(CountCase{0, "0 строк"}, CountCase{1, "1 строка"}, CountCase{2, "2 строки"},
                      CountCase{4, "4 строки"}, CountCase{5, "5 строк"}, CountCase{10, "10 строк"},
                      CountCase{11, "11 строк"}, CountCase{12, "12 строк"}, CountCase{14, "14 строк"},
                      CountCase{15, "15 строк"}, CountCase{20, "20 строк"}, CountCase{21, "21 строка"},
                      CountCase{22, "22 строки"}, CountCase{25, "25 строк"}, CountCase{91, "91 строка"},
                      CountCase{100, "100 строк"}, CountCase{101, "101 строка"}, CountCase{111, "111 строк"},
                      CountCase{112, "112 строк"}, CountCase{122, "122 строки"}, CountCase{685, "685 строк"},
                      CountCase{1001, "1001 строка"}, CountCase{-1, "-1 строка"}, CountCase{-13, "-13 строк"},
                      CountCase{-23, "-23 строки"}));

TEST(RussianPluralForm, OfTheExtremeCounts)
{
    // 9223372036854775807 ends in 07; the most negative count, in 08.
    EXPECT_EQ(russianPluralForm(std::numeric_limits<std::int64_t>::max()), RussianPluralForm::Many);
    // The magnitude, 9223372036854775808, does not fit in std::int64_t, so plainly negating the
    // count would overflow.
    EXPECT_EQ(russianPluralForm(std::numeric_limits<std::int64_t>::min()), RussianPluralForm::Many);
    // This is -9223372036854775801, which ends in 01.
    EXPECT_EQ(russianPluralForm(std::numeric_limits<std::int64_t>::min() + 7), RussianPluralForm::One);
}

} // namespace

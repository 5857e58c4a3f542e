/*
 * Pins down both directions between text and Extended: which texts parseNumber accepts and with
 * what value, how it refuses the others, and the exact text formatNumber writes. Tables of cases
 * feed the parameterised suites, and single tests cover what a table cannot show, such as the sign
 * of a zero. The last test joins the two directions by formatting, parsing and formatting again.
 */
#include "core/Errors.h"
#include "core/numbers/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using led::DecimalSeparator;
using led::Extended;
using led::formatNumber;
using led::parseNumber;

namespace {

const DecimalSeparator kDot = DecimalSeparator::dot();
const DecimalSeparator kComma{","};

struct ParseCase {
    std::string text;
    Extended value;
};

class ParseAccepts : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseAccepts, GivesTheValue)
{
    const auto& [text, value] = GetParam();
    EXPECT_EQ(parseNumber(text, kDot), value) << "text: [" << text << "]";
}

// An exponent letter without digits counts as exponent zero, so "1E" is 1 and "2e-" is 2, and a
// separator alone reads as 0. 1e500 and 1e-4930 lie outside the range of double, so a detour
// through double would fail them. The last case is 2^64 - 1, the largest integer whose bits all
// fit the significand.
INSTANTIATE_TEST_SUITE_P(Grammar, ParseAccepts, ::testing::Values(
    ParseCase{"  12.5  ", 12.5L},
    ParseCase{"+7", 7},
    ParseCase{"1e3", 1000},
    ParseCase{"1E+3", 1000},
    ParseCase{"1E", 1},
    ParseCase{"2e-", 2},
    ParseCase{".", 0},
    ParseCase{".5", 0.5L},
    ParseCase{"5.", 5},
    ParseCase{"-1500", -1500},
    ParseCase{"0012.250e1", 122.5L},
    ParseCase{"25E-2", 0.25L},
    ParseCase{"1e500", 1e500L},
    ParseCase{"1e-4930", 1e-4930L},
    ParseCase{"18446744073709551615", 18446744073709551615.0L}));

TEST(ParseNumber, MinusZeroIsNegativeZero)
{
    const Extended value = parseNumber("-0", kDot);
    EXPECT_EQ(value, 0);
    // The comparison above cannot tell -0 from 0, as the two are equal, so the sign is asked for
    // separately.
    EXPECT_TRUE(led::isNegative(value));
}

TEST(ParseNumber, DigitsAccumulateInExtendedPrecision)
{
    // 2^64 + 1 needs 65 bits: the running value rounds it to 2^64, as the
    // digit-by-digit rule says, where a correctly rounded reading would too;
    // 0.1 is the quotient 1 / 10 rounded once.
    EXPECT_EQ(parseNumber("18446744073709551617", kDot), 18446744073709551616.0L);
    EXPECT_EQ(parseNumber("0.1", kDot), Extended{1} / 10);
    // The digits gather to 15, and the one decimal place and the exponent -3 combine to a single
    // division by 10^4, so the value is rounded once.
    EXPECT_EQ(parseNumber("1.5e-3", kDot), Extended{15} / 10000);
}

class ParseRefuses : public ::testing::TestWithParam<std::string> {};

TEST_P(ParseRefuses, WithTheTextAsTyped)
{
    const std::string text = GetParam();
    try {
        parseNumber(text, kDot);
        FAIL() << "accepted [" << text << "]";
    } catch (const led::EConvertError& error) {
        // The message quotes the text untrimmed, with its spaces and control characters.
        EXPECT_EQ(error.message(), "'" + text + "' is not a valid floating point value");
    }
}

// "0e4999" is refused although its value would be zero, so zero digits do not excuse an exponent
// out of range. "1e-4940" is refused too, though subnormals of the extended format reach that low.
INSTANTIATE_TEST_SUITE_P(Grammar, ParseRefuses, ::testing::Values(
    "", "   ", "E5", "1 000", "\t1", "1\t", "12,5", "0x10", "inf", "nan", "-", "+", "+-1",
    "1..2", "1.2.3", "1e5000", "1e4999", "1e-5000", "1e-4940", "0e4999", "1e5 x", "12.5\n", "\xD0\xB0"));

TEST(ParseNumber, OverflowWhileAccumulatingDigitsIsRefused)
{
    const std::string huge = "1" + std::string(5000, '0');
    EXPECT_THROW(parseNumber(huge, kDot), led::EConvertError);
    // This is 10^-5001 written without an exponent, so a long fraction is refused just as a large
    // negative exponent is.
    EXPECT_THROW(parseNumber("0." + std::string(5000, '0') + "1", kDot), led::EConvertError);
}

TEST(ParseNumber, UsesTheGivenSeparatorOnly)
{
    EXPECT_EQ(parseNumber("12,5", kComma), 12.5L);
    // No digit is needed before the separator: -0.5 times 10 gives -5.
    EXPECT_EQ(parseNumber(" -,5e1 ", kComma), -5);
    EXPECT_THROW(parseNumber("12.5", kComma), led::EConvertError);

    const DecimalSeparator arabic{"\xD9\xAB"}; // U+066B, two bytes in UTF-8
    // The literal is split because a hex escape takes in every hex digit that follows, so the 5
    // would otherwise become part of it.
    EXPECT_EQ(parseNumber("12\xD9\xAB" "5", arabic), 12.5L);
    EXPECT_THROW(parseNumber("12\xD9", arabic), led::EConvertError);
    EXPECT_THROW(parseNumber("12.5", arabic), led::EConvertError);
}

TEST(DecimalSeparatorTest, RefusesWhatIsNotOneNeutralCharacter)
{
    // Digits, signs, the exponent letter and the space already have a meaning in a number. The
    // byte cases are a cut-off character, a whole one with a stray byte behind it, and a
    // continuation byte alone.
    for (const char* bad : {"", "..", "1", "-", "+", "e", "E", " ", "\xD9", "\xD9\xAB\xAB", "\x80"}) {
        EXPECT_THROW(DecimalSeparator{bad}, std::invalid_argument) << "[" << bad << "]";
    }
    EXPECT_EQ(DecimalSeparator{","}.text(), ",");
}

struct FormatCase {
    Extended value;
    std::string dotText;
    std::string commaText;
};

class FormatWrites : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatWrites, GeneralFormatWith15Digits)
{
    const auto& [value, dotText, commaText] = GetParam();
    EXPECT_EQ(formatNumber(value, kDot), dotText);
    EXPECT_EQ(formatNumber(value, kComma), commaText);
}

// Fixed notation runs from 0.0001 to below 1e15, and the choice follows rounding: 1e15 - 0.1 needs
// more than 15 digits, rounds up and comes out as "1E15". In the last case 18 digits give
// 1.23456789012344500, whose tail of exactly half then goes up to ...345.
INSTANTIATE_TEST_SUITE_P(Values, FormatWrites, ::testing::Values(
    FormatCase{0, "0", "0"},
    FormatCase{-0.0L, "0", "0"},
    FormatCase{98.125, "98.125", "98,125"},
    FormatCase{31.400000000000002, "31.4", "31,4"},
    FormatCase{407.64331210191085, "407.643312101911", "407,643312101911"},
    FormatCase{1500, "1500", "1500"},
    FormatCase{0.0001, "0.0001", "0,0001"},
    FormatCase{0.00012, "0.00012", "0,00012"},
    FormatCase{0.00001, "1E-5", "1E-5"},
    FormatCase{0.00000025, "2.5E-7", "2,5E-7"},
    FormatCase{123456789012345, "123456789012345", "123456789012345"},
    FormatCase{1.234567890123456e15, "1.23456789012346E15", "1,23456789012346E15"},
    FormatCase{1e15, "1E15", "1E15"},
    FormatCase{1e15 - 0.1, "1E15", "1E15"},
    FormatCase{1e20, "1E20", "1E20"},
    FormatCase{1.5e20, "1.5E20", "1,5E20"},
    FormatCase{-0.5, "-0.5", "-0,5"},
    FormatCase{-407.64331210191085, "-407.643312101911", "-407,643312101911"},
    FormatCase{0.5e-323, "4.94065645841247E-324", "4,94065645841247E-324"},
    FormatCase{1e500L, "1E500", "1E500"},
    // Half up at the 15th digit (not to even), after rounding to 18 digits:
    // the last case rounds down when rounded to 15 digits directly.
    FormatCase{123456789012344.5, "123456789012345", "123456789012345"},
    FormatCase{-123456789012344.5, "-123456789012345", "-123456789012345"},
    FormatCase{1.2345678901234449999L, "1.23456789012345", "1,23456789012345"}));

TEST(FormatNumber, WritesNonFiniteValuesByName)
{
    EXPECT_EQ(formatNumber(INFINITY, kDot), "INF");
    EXPECT_EQ(formatNumber(-INFINITY, kDot), "-INF");
    EXPECT_EQ(formatNumber(NAN, kDot), "NAN");
}

TEST(NumberText, FormattedTextReadsBackToTheSameText)
{
    for (const DecimalSeparator& separator : {kDot, kComma, DecimalSeparator{"\xD9\xAB"}}) {
        for (Extended value : {98.125L, 1e-5L, 2.5e-7L, 1.234567890123456e15L, -1e300L, 1e-320L, 4e4000L, 0.1L}) {
            // Compares texts and not values, because 15 digits are too few to bring back every
            // Extended. The first formatting has already rounded, so the second has to repeat it
            // exactly.
            const std::string text = formatNumber(value, separator);
            EXPECT_EQ(formatNumber(parseNumber(text, separator), separator), text);
        }
    }
}

} // namespace

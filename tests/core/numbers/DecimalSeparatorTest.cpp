/*
 * Pins down which text may serve as a decimal separator, seen from three ways in. localeOrDot
 * judges the whole text and ofLocale only its first character, and both fall back to a dot; the
 * constructor throws std::invalid_argument instead. Results are compared as the UTF-8 bytes that
 * text() returns, so a separator of several bytes has to come through whole.
 */
#include "core/numbers/DecimalSeparator.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using led::DecimalSeparator;

namespace {

struct LocaleTextCase {
    std::string text;
    std::string separator;
};

class LocaleOrDot : public ::testing::TestWithParam<LocaleTextCase> {};

TEST_P(LocaleOrDot, TakesOneUsableCharacterElseTheDot)
{
    EXPECT_EQ(DecimalSeparator::localeOrDot(GetParam().text).text(), GetParam().separator);
}

INSTANTIATE_TEST_SUITE_P(Cases, LocaleOrDot,
                         ::testing::Values(LocaleTextCase{".", "."}, LocaleTextCase{",", ","},
                                           LocaleTextCase{"\u066B", "\u066B"}, // Arabic decimal separator
                                           LocaleTextCase{"", "."}, LocaleTextCase{",,", "."},
                                           LocaleTextCase{"5", "."}, LocaleTextCase{"e", "."},
                                           LocaleTextCase{"E", "."}, LocaleTextCase{"-", "."},
                                           LocaleTextCase{" ", "."},
                                           LocaleTextCase{"\xD9", "."}, // a cut-off UTF-8 sequence
                                           LocaleTextCase{"\n", "."}, LocaleTextCase{"\x1B", "."},
                                           LocaleTextCase{"\u0085", "."}, // next line, a C1 control
                                           LocaleTextCase{"\u202E", "."}, LocaleTextCase{"\uFEFF", "."},
                                           LocaleTextCase{"\u00B7", "\u00B7"})); // middle dot, printable

// Every front end takes the first character of its locale's decimal point.
TEST(DecimalSeparator, OfLocaleTakesTheFirstCharacterUnderTheSameRule)
{
    // Here ",," gives a comma, though localeOrDot turns the same text into a dot, because what
    // follows the first character is not looked at. In "5," the digit is not skipped to reach the
    // comma behind it: an unusable first character settles the matter.
    const LocaleTextCase cases[] = {
        {",", ","}, {",,", ","}, {"\u066B\u066B", "\u066B"}, {"", "."}, {"5,", "."},
        {"\xD9,", "."}, // a malformed first byte
        {"\u202E,", "."},
    };
    for (const LocaleTextCase& c : cases) EXPECT_EQ(DecimalSeparator::ofLocale(c.text).text(), c.separator) << c.text;
}

// What --separator takes is what a locale may name.
TEST(DecimalSeparator, RefusesWhatLocaleOrDotSetsAside)
{
    for (const char* text : {"\n", "\t", "\x1B", "\x7F", "\u0085", "\u200D", "\u202E", "\uFEFF", ",,", "E", " "}) {
        EXPECT_THROW(DecimalSeparator{text}, std::invalid_argument) << '"' << text << '"';
    }
    // A character of two bytes is accepted, so the refusals above do not come from length in
    // bytes.
    EXPECT_EQ(DecimalSeparator("\u066B").text(), "\u066B");
}

} // namespace

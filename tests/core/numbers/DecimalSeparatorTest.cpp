#include "core/numbers/DecimalSeparator.h"

#include <gtest/gtest.h>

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
                                           LocaleTextCase{"\xD9", "."})); // a cut-off UTF-8 sequence

} // namespace

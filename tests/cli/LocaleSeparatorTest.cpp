#include "cli/LocaleSeparator.h"

#include <gtest/gtest.h>

#include <clocale>

using led::DecimalSeparator;
using led::cli::localeTextToUtf8;

namespace {

// Converting depends on the process's locale; these run under the C locale.
TEST(LocaleTextToUtf8, PassesAsciiThroughAndRefusesUndecodableText)
{
    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
    EXPECT_EQ(localeTextToUtf8(","), ",");
    EXPECT_EQ(localeTextToUtf8(""), "");
    EXPECT_EQ(localeTextToUtf8(nullptr), std::nullopt);
    EXPECT_EQ(led::cli::localeDecimalSeparator(), DecimalSeparator::dot());
}

TEST(LocaleTextToUtf8, DecodesTheLocalesCharacterSet)
{
    // C.UTF-8 is built into the C library, so it is there on every Debian machine.
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    EXPECT_EQ(localeTextToUtf8("\xD9\xAB"), "\u066B");
    EXPECT_EQ(localeTextToUtf8("\xD9"), std::nullopt); // cut off
    EXPECT_EQ(localeTextToUtf8("\xFF"), std::nullopt); // not UTF-8
    std::setlocale(LC_ALL, "C");
}

} // namespace

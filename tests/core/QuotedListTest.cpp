/*
 * Checks led::quotedList against a table in which each row gives the items, the marks and the
 * exact text expected. One parameterized test compares the two, so a new rule needs only a new
 * row. The row's name serves both as the suffix of the test's name and as what gtest prints for
 * the parameter.
 */
#include "core/QuotedList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct QuotedListCase {
    std::string name;
    std::vector<std::string> items;
    led::QuoteMarks marks;
    std::string list;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of
// QuotedListCase.
void PrintTo(const QuotedListCase& listCase, std::ostream* out) { *out << listCase.name; }

class QuotedList : public ::testing::TestWithParam<QuotedListCase> {};

TEST_P(QuotedList, QuotesEachItemAndJoinsThemByCommas)
{
    EXPECT_EQ(led::quotedList(GetParam().items, GetParam().marks), GetParam().list);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuotedList,
    ::testing::Values(
        QuotedListCase{"NoItems", {}, led::kApostrophes, ""},
        QuotedListCase{"OneItem", {"€"}, led::kGuillemets, "«€»"},
        QuotedListCase{"ItemsInTheirOrder", {"b", "a", "b"}, led::kApostrophes, "'b', 'a', 'b'"},
        QuotedListCase{"GuillemetsForTheWindow", {"Ж", "😀"}, led::kGuillemets, "«Ж», «😀»"},
        // An empty item stays visible as a pair of marks.
        QuotedListCase{"EmptyItem", {"", "x"}, led::kApostrophes, "'', 'x'"},
        // Marks and commas inside an item are the item's own.
        QuotedListCase{"MarksAndCommasInsideAnItem", {"it's", "a, b"}, led::kApostrophes, "'it's', 'a, b'"}),
    [](const auto& info) { return info.param.name; });

} // namespace

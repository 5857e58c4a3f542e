/*
 * Checks the stepping of a straight line over grid cells and the drawing of such a line into a
 * pattern. The table of LineCase entries fixes the exact points and their order, both ends
 * included; the WithLine test then lights a line and darkens another in the result. Points may lie
 * outside the grid: they belong to the line, but drawing passes over them.
 */
#include "core/pattern/CellLine.h"

#include <gtest/gtest.h>

#include <vector>

using led::GridPoint;

namespace {

struct LineCase {
    const char* name;
    GridPoint from;
    GridPoint to;
    std::vector<GridPoint> points;
};

class LineBetween : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineBetween, PassesEveryCellFromOneEndToTheOther)
{
    EXPECT_EQ(led::lineBetween(GetParam().from, GetParam().to), GetParam().points);
}

// In Shallow the row climbs by 1 over 4 columns: at column 2 the exact row is 0.5, and the step up
// is taken there.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineBetween,
    ::testing::Values(LineCase{"OnePoint", {3, 2}, {3, 2}, {{3, 2}}},
                      LineCase{"Leftwards", {3, 0}, {0, 0}, {{3, 0}, {2, 0}, {1, 0}, {0, 0}}},
                      LineCase{"Down", {0, 4}, {0, 6}, {{0, 4}, {0, 5}, {0, 6}}},
                      // A diagonal steps diagonally: no corner cell filled in.
                      LineCase{"Diagonal", {0, 0}, {2, 2}, {{0, 0}, {1, 1}, {2, 2}}},
                      LineCase{"Shallow", {0, 0}, {4, 1}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}},
                      // From outside the grid, as a pointer coming back in.
                      LineCase{"FromOutside", {-2, 3}, {1, 3}, {{-2, 3}, {-1, 3}, {0, 3}, {1, 3}}}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return info.param.name; });

TEST(WithLine, SetsTheLineInsideTheGridAndLeavesTheRest)
{
    led::LedPattern pattern;
    // A cell far from both lines, to show that drawing keeps what was lit before.
    pattern.setLit(led::cellAt(39, 6), true);
    // Column -1 has no cell, so only columns 0 and 1 are lit.
    const led::LedPattern lit = led::withLine(pattern, {-1, 0}, {1, 0}, true);
    for (int k = 1; k <= led::kCellCount; ++k) {
        const bool expected = k == led::cellAt(0, 0) || k == led::cellAt(1, 0) || k == led::cellAt(39, 6);
        EXPECT_EQ(lit.isLit(k), expected) << k;
    }
    // Down the first column, past the bottom edge: only that column darkens.
    const led::LedPattern darkened = led::withLine(lit, {0, 0}, {0, 9}, false);
    EXPECT_FALSE(darkened.isLit(led::cellAt(0, 0)));
    EXPECT_TRUE(darkened.isLit(led::cellAt(1, 0)));
    EXPECT_TRUE(darkened.isLit(led::cellAt(39, 6)));
}

} // namespace

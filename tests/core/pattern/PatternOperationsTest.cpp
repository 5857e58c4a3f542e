/*
 * Checks the operations that turn one pattern into another: shifts, mirroring, flipping, clearing,
 * inverting and joining, and the measuring of the used width. patternOf builds a pattern from a
 * list of (column, row) pairs and litCells reads one back, so that the tests can state input and
 * result as short cell lists. A table runs each one-pattern operation through the same test body;
 * the tests after it check what holds between operations.
 */
#include "core/pattern/PatternOperations.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using led::LedPattern;

namespace {

using Cells = std::vector<std::pair<int, int>>; // (column, row)

LedPattern patternOf(const Cells& cells)
{
    LedPattern pattern;
    for (auto [column, row] : cells) pattern.setLit(led::cellAt(column, row), true);
    return pattern;
}

// Walks column by column and down each column, so the list comes out sorted by column, then row.
// Expected lists must be written in that order, since vectors compare element by element.
Cells litCells(const LedPattern& pattern)
{
    Cells cells;
    for (int column = 0; column < led::kColumnCount; ++column) {
        for (int row = 0; row < led::kRowCount; ++row) {
            if (pattern.isLit(led::cellAt(column, row))) cells.emplace_back(column, row);
        }
    }
    return cells;
}

struct OperationCase {
    const char* name;
    // A std::function, so that the library's free functions and the lambda that wraps the
    // argument-less clearedPattern fit the same table.
    std::function<LedPattern(const LedPattern&)> operation;
    Cells before;
    Cells after; // in column order, then row order
};

class PatternOperation : public testing::TestWithParam<OperationCase> {};

// Also holds for cases that move nothing, such as clearing and inverting: only the lit cells
// before and after count.
TEST_P(PatternOperation, MovesEachLitCellAndDropsWhatLeavesTheGrid)
{
    const OperationCase& c = GetParam();
    EXPECT_EQ(litCells(c.operation(patternOf(c.before))), c.after);
}

// The corners and an inner cell: each operation drops or moves the corners
// that meet its edges.
const Cells kCornersAndMiddle = {{0, 0}, {0, 6}, {17, 3}, {39, 0}, {39, 6}};

// A shift moves cells by one and does not wrap around: ShiftLeft takes (17, 3) to (16, 3) and
// loses both cells of column 0. Mirroring takes column c to 39 - c, so 0, 1 and 17 become 39, 38
// and 22, and the expected list runs the other way round. Flipping takes row r to 6 - r, so (39,
// 1) becomes (39, 5).
INSTANTIATE_TEST_SUITE_P(
    EachOperation, PatternOperation,
    testing::Values(
        OperationCase{"ShiftLeft", led::shiftedLeft, kCornersAndMiddle, {{16, 3}, {38, 0}, {38, 6}}},
        OperationCase{"ShiftRight", led::shiftedRight, kCornersAndMiddle, {{1, 0}, {1, 6}, {18, 3}}},
        OperationCase{"ShiftUp", led::shiftedUp, kCornersAndMiddle, {{0, 5}, {17, 2}, {39, 5}}},
        OperationCase{"ShiftDown", led::shiftedDown, kCornersAndMiddle, {{0, 1}, {17, 4}, {39, 1}}},
        OperationCase{"ShiftLeftKeepsARowWhole", led::shiftedLeft, {{1, 2}, {2, 2}, {3, 2}},
                      {{0, 2}, {1, 2}, {2, 2}}},
        OperationCase{"MirrorLeftRight", led::mirroredLeftRight, {{0, 0}, {1, 6}, {17, 3}},
                      {{22, 3}, {38, 6}, {39, 0}}},
        OperationCase{"FlipTopBottom", led::flippedTopBottom, {{0, 0}, {1, 6}, {17, 3}, {39, 1}},
                      {{0, 6}, {1, 0}, {17, 3}, {39, 5}}},
        OperationCase{"Clear", [](const LedPattern&) { return led::clearedPattern(); }, kCornersAndMiddle, {}},
        OperationCase{"InvertOfAllButOne", led::invertedPattern,
                      [] {
                          Cells all;
                          for (int column = 0; column < led::kColumnCount; ++column) {
                              for (int row = 0; row < led::kRowCount; ++row) {
                                  // Leaves out the one cell that the inversion must light.
                                  if (column != 5 || row != 4) all.emplace_back(column, row);
                              }
                          }
                          return all;
                      }(),
                      {{5, 4}}},
        OperationCase{"ShiftOfEmptyStaysEmpty", led::shiftedDown, {}, {}}),
    [](const testing::TestParamInfo<OperationCase>& info) { return std::string(info.param.name); });

TEST(PatternOperations, MirrorFlipAndInvertUndoThemselves)
{
    // Chosen without left-right symmetry: (17, 3) mirrors to (22, 3), which is dark here.
    const LedPattern sample = patternOf({{0, 0}, {3, 5}, {17, 3}, {39, 6}, {20, 1}});
    EXPECT_EQ(led::mirroredLeftRight(led::mirroredLeftRight(sample)), sample);
    EXPECT_EQ(led::flippedTopBottom(led::flippedTopBottom(sample)), sample);
    EXPECT_EQ(led::invertedPattern(led::invertedPattern(sample)), sample);
    // A mirroring that returned its input unchanged would pass the double application above; this
    // catches it.
    EXPECT_NE(led::mirroredLeftRight(sample), sample);
}

TEST(PatternOperations, LitInEitherJoinsTheLitCells)
{
    // (5, 5) is lit in both patterns and stays lit, as it would not under an exclusive or.
    EXPECT_EQ(litCells(led::litInEither(patternOf({{0, 0}, {5, 5}}), patternOf({{5, 5}, {39, 6}}))),
              (Cells{{0, 0}, {5, 5}, {39, 6}}));
    EXPECT_EQ(led::litInEither(LedPattern{}, LedPattern{}), LedPattern{});
}

TEST(PatternOperations, UsedWidthCountsFromTheFirstToTheLastLitColumn)
{
    // The width is last - first + 1 whatever the rows: columns 3 and 10 give 8, two cells in one
    // column give 1. An empty pattern has width 0.
    const std::vector<std::pair<Cells, int>> cases = {
        {{}, 0},
        {{{7, 3}}, 1},
        {{{7, 0}, {7, 6}}, 1},
        {{{3, 6}, {10, 0}}, 8},
        {{{0, 0}, {39, 6}}, 40},
        {{{39, 2}}, 1},
    };
    for (const auto& [cells, width] : cases) {
        EXPECT_EQ(led::usedWidth(patternOf(cells)), width) << cells.size() << " cells";
    }
}

} // namespace

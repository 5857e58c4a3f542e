#include "core/WindowPlacement.h"

#include <gtest/gtest.h>

#include <string>

using led::placeBeside;
using led::ScreenPoint;
using led::ScreenRect;

namespace {

// The main window's frame and its grid (640 + 1 by 112 + 1 pixels, 216
// pixels below the frame's top), placed at the frame's corner.
ScreenRect mainFrameAt(int x, int y) { return {x, y, 695, 420}; }
ScreenRect gridAt(int x, int y) { return {x + 16, y + 215, 641, 113}; }

constexpr int kViewWidth = 600;
constexpr int kViewHeight = 500;
constexpr int kGap = 8;

struct PlacementCase {
    std::string name;
    ScreenRect screen;
    ScreenPoint mainCorner;
    int width;
    int height;
    ScreenPoint placed;
};

class PlaceBeside : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PlaceBeside, KeepsTheMainWindowAndThenTheGridInSight)
{
    const PlacementCase& c = GetParam();
    EXPECT_EQ(placeBeside(c.screen, mainFrameAt(c.mainCorner.x, c.mainCorner.y),
                          gridAt(c.mainCorner.x, c.mainCorner.y), c.width, c.height, kGap),
              c.placed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceBeside,
    ::testing::Values(
        PlacementCase{"RightWhenThereIsRoom", {0, 0, 1920, 1080}, {254, 125}, kViewWidth, kViewHeight, {957, 125}},
        PlacementCase{"LeftWhenTheRightHasNoRoom", {0, 0, 1920, 1080}, {1000, 125}, kViewWidth, kViewHeight,
                      {392, 125}},
        PlacementCase{"OnASecondScreen", {1920, 0, 1920, 1080}, {2000, 100}, kViewWidth, kViewHeight, {2703, 100}},
        // The main window reaches below the screen: the view stays on it.
        PlacementCase{"LevelMovedOntoTheScreen", {0, 0, 1920, 1080}, {254, 700}, kViewWidth, kViewHeight,
                      {957, 580}},
        // No room beside: the bottom right corner covers 233 × 60 pixels of
        // the grid, less than any other place.
        PlacementCase{"LeastOfTheGridOnASmallScreen", {0, 0, 1024, 768}, {0, 0}, kViewWidth, kViewHeight,
                      {424, 268}},
        PlacementCase{"LargerThanTheScreen", {0, 0, 800, 600}, {0, 0}, 900, 700, {0, 0}}),
    [](const auto& info) { return info.param.name; });

TEST(OverlapArea, IsZeroForRectanglesThatOnlyTouch)
{
    EXPECT_EQ(led::overlapArea({0, 0, 10, 10}, {10, 0, 10, 10}), 0);
    EXPECT_EQ(led::overlapArea({0, 0, 10, 10}, {5, 5, 10, 10}), 25);
    EXPECT_EQ(led::overlapArea({0, 0, 10, 10}, {20, 20, 5, 5}), 0);
}

} // namespace

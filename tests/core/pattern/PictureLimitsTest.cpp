/*
 * Checks how a picture's size is limited before use. A picture with too many pixels is refused
 * with a worded reason, while one with a side past 1024 gets a smaller working size in nearly the
 * same proportions. The refusal is tested by direct calls, the working size by a table of named
 * cases run through one parameterised test.
 */
#include "core/pattern/PictureLimits.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

TEST(OversizeReason, RefusesOnlyPicturesPastTheLimit)
{
    // 4096 × 4096 is exactly 16777216, so the limit itself is still accepted.
    EXPECT_EQ(led::oversizeReason(4096, 4096), std::nullopt);
    EXPECT_EQ(led::oversizeReason(4097, 4096), "4097 \u00d7 4096 pixels, more than 16777216");
    // The product is 10000000000, which does not fit in 32 bits, so the count needs a wider type.
    EXPECT_EQ(led::oversizeReason(100000, 100000), "100000 \u00d7 100000 pixels, more than 16777216");
    // The third argument replaces the default limit: 3 × 4 is 12, one past 11.
    EXPECT_EQ(led::oversizeReason(3, 4, 11), "3 \u00d7 4 pixels, more than 11");
    EXPECT_EQ(led::pictureRefusal("logo.png", "too big"), "Cannot read logo.png as a picture: too big");
}

struct WorkingSizeCase {
    std::string name;
    led::PictureSize picture;
    led::PictureSize working;
};

void PrintTo(const WorkingSizeCase& c, std::ostream* out) { *out << c.name; }

class WorkingSize : public testing::TestWithParam<WorkingSizeCase> {};

// The sizes Qt's QSize::scaled gives, which the desktop's decoder used and
// the page's script copied, off by one where a picture is nearly square.
TEST_P(WorkingSize, FitsTheLongSideAsTheDesktopAlwaysDid)
{
    const WorkingSizeCase& c = GetParam();
    EXPECT_EQ(led::workingSizeOf(c.picture.width, c.picture.height), c.working);
}

// Whole-number division rounds down: 3000 × 2000 becomes 1024 wide and 1024 * 2000 / 3000 = 682
// high. A side that would come to 0 is kept at 1, but a picture with no pixels keeps its size.
INSTANTIATE_TEST_SUITE_P(
    Sizes, WorkingSize,
    testing::Values(WorkingSizeCase{"Small", {40, 7}, {40, 7}},
                    WorkingSizeCase{"ExactlyTheWorkingSize", {1024, 1024}, {1024, 1024}},
                    WorkingSizeCase{"TallButWithin", {1000, 1023}, {1000, 1023}},
                    WorkingSizeCase{"OnePixelWider", {1025, 1024}, {1024, 1023}},
                    WorkingSizeCase{"Wide", {2048, 1024}, {1024, 512}},
                    WorkingSizeCase{"Tall", {1024, 2048}, {512, 1024}},
                    WorkingSizeCase{"RoundedDown", {3000, 2000}, {1024, 682}},
                    WorkingSizeCase{"NearlySquareWide", {2049, 2048}, {1024, 1024}},
                    WorkingSizeCase{"NearlySquareTall", {2048, 2049}, {1023, 1024}},
                    WorkingSizeCase{"LargestSquare", {4096, 4096}, {1024, 1024}},
                    WorkingSizeCase{"ThinWideKeepsAPixel", {100000, 1}, {1024, 1}},
                    WorkingSizeCase{"ThinTallKeepsAPixel", {1, 5000}, {1, 1024}},
                    WorkingSizeCase{"ShortSideShrunkBelowOne", {4096, 3}, {1024, 1}},
                    WorkingSizeCase{"NoPixels", {0, 5000}, {0, 5000}}),
    [](const testing::TestParamInfo<WorkingSizeCase>& info) { return info.param.name; });

} // namespace

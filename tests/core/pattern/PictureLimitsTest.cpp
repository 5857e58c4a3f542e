#include "core/pattern/PictureLimits.h"

#include <gtest/gtest.h>

namespace {

TEST(OversizeReason, RefusesOnlyPicturesPastTheLimit)
{
    EXPECT_EQ(led::oversizeReason(4096, 4096), std::nullopt);
    EXPECT_EQ(led::oversizeReason(4097, 4096), "4097 \u00d7 4096 pixels, more than 16777216");
    EXPECT_EQ(led::oversizeReason(100000, 100000), "100000 \u00d7 100000 pixels, more than 16777216");
    EXPECT_EQ(led::oversizeReason(3, 4, 11), "3 \u00d7 4 pixels, more than 11");
    EXPECT_EQ(led::pictureRefusal("logo.png", "too big"), "Cannot read logo.png as a picture: too big");
}

} // namespace

/*
 * Checks how colours become grey values and how a byte string of RGBA pixels becomes a grey image.
 * The first test fixes the weights on single colours, and the second expects the same greys from
 * whole pixels, with alpha carried over unchanged.
 */
#include "core/pattern/GreyImage.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Qt's qGray on the same colours, worked out by hand: (11 r + 16 g + 5 b) / 32.
TEST(GreyOf, WeighsRedGreenAndBlueAsTheDesktopDecoderDoes)
{
    EXPECT_EQ(led::greyOf(0, 0, 0), 0);
    EXPECT_EQ(led::greyOf(255, 255, 255), 255);
    // The division drops its remainder: 87.66 gives 87, not 88.
    EXPECT_EQ(led::greyOf(255, 0, 0), 87);  // 2805 / 32
    EXPECT_EQ(led::greyOf(0, 255, 0), 127); // 4080 / 32
    EXPECT_EQ(led::greyOf(0, 0, 255), 39);  // 1275 / 32
    EXPECT_EQ(led::greyOf(10, 20, 30), 18); // (110 + 320 + 150) / 32 = 18.1
}

TEST(GreyImageOfRgba, TakesCanvasPixelsRowByRowWithTheirAlpha)
{
    // 2 × 2: red, transparent white; opaque black, half-transparent green.
    const std::string rgba("\xFF\x00\x00\xFF" "\xFF\xFF\xFF\x00" "\x00\x00\x00\xFF" "\x00\xFF\x00\x80", 16);
    const led::GreyImage image = led::greyImageOfRgba(2, 2, rgba);
    EXPECT_EQ(image.at(0, 0).grey, 87);
    EXPECT_EQ(image.at(0, 0).alpha, 255);
    EXPECT_EQ(image.at(1, 0).grey, 255);
    EXPECT_EQ(image.at(1, 0).alpha, 0);
    EXPECT_EQ(image.at(0, 1).grey, 0);
    EXPECT_EQ(image.at(1, 1).grey, 127);
    EXPECT_EQ(image.at(1, 1).alpha, 0x80);
    // Two by two pixels need 16 bytes; 12 are left here.
    EXPECT_THROW(led::greyImageOfRgba(2, 2, rgba.substr(4)), std::invalid_argument);
    // Too many bytes are refused as well: 3 × 1 needs only 12 of the 16.
    EXPECT_THROW(led::greyImageOfRgba(3, 1, rgba), std::invalid_argument);
}

} // namespace

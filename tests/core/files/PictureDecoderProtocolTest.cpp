// The decoder's answer as the program makes it and its caller reads it: a
// picture comes back pixel for pixel, and anything but a whole answer is no
// picture.

#include "core/files/PictureDecoderProtocol.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Grey and alpha differ between the two pixels, so bytes or pixels in the wrong order would show.
led::GreyImage twoByOne()
{
    led::GreyImage image(2, 1);
    image.set(0, 0, {10, 255});
    image.set(1, 0, {200, 0});
    return image;
}

TEST(PictureDecoderProtocol, APictureComesBackPixelForPixel)
{
    const std::string answer = led::pictureAnswer(twoByOne(), true);
    // The header takes 14 bytes and each pixel a grey and an alpha byte: 14 + 2 × 2 = 18. The
    // length is spelled out because the last alpha is a zero byte, which a plain literal would
    // lose. The header's last 1 is the cut-short flag.
    EXPECT_EQ(answer, std::string("LEDGREY 2 1 1\n\x0A\xFF\xC8\x00", 18));
    const std::optional<led::DecodedPicture> picture = led::pictureInAnswer(answer);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->cutShort);
    ASSERT_EQ(picture->image.width(), 2);
    ASSERT_EQ(picture->image.height(), 1);
    EXPECT_EQ(picture->image.at(0, 0).grey, 10);
    EXPECT_EQ(picture->image.at(1, 0).grey, 200);
    EXPECT_EQ(picture->image.at(1, 0).alpha, 0);
}

struct NoPicture {
    std::string name;
    std::string answer;
};

void PrintTo(const NoPicture& test, std::ostream* out) { *out << test.name; }

class NotAWholePicture : public ::testing::TestWithParam<NoPicture> {};

TEST_P(NotAWholePicture, IsNoPicture) { EXPECT_FALSE(led::pictureInAnswer(GetParam().answer)); }

// Several rows are wrong in one point alone: OtherHeader has the two bytes a 1 × 1 picture needs,
// and WiderThanTheWorkingSize all 1025 × 2 = 2050, so only its width can refuse it.
INSTANTIATE_TEST_SUITE_P(Table, NotAWholePicture, ::testing::Values(
    NoPicture{"Empty", ""},
    NoPicture{"OtherHeader", std::string("LEDGRAY 1 1 0\n\0\0", 16)},
    NoPicture{"OnePixelShort", std::string("LEDGREY 2 1 0\n\0\0", 16)},
    NoPicture{"OneByteTooMany", std::string("LEDGREY 1 1 0\n\0\0\0", 17)},
    NoPicture{"NoWidth", "LEDGREY  1 0\n"},
    NoPicture{"ZeroWidth", "LEDGREY 0 1 0\n"},
    NoPicture{"WiderThanTheWorkingSize", "LEDGREY 1025 1 0\n" + std::string(2050, '\0')},
    NoPicture{"ARefusal", led::refusalAnswer("Cannot read x as a picture: no")}),
    [](const ::testing::TestParamInfo<NoPicture>& info) { return info.param.name; });

TEST(PictureDecoderProtocol, ARefusalCarriesItsMessage)
{
    EXPECT_EQ(led::refusalInAnswer(led::refusalAnswer("Cannot read x as a picture: no")),
              "Cannot read x as a picture: no");
    // Neither a broken-off error nor the out-of-memory answer yields a message, so a caller has to
    // expect none.
    EXPECT_FALSE(led::refusalInAnswer("ERROR cut off"));
    EXPECT_FALSE(led::refusalInAnswer(led::kOutOfMemoryAnswer));
}

} // namespace

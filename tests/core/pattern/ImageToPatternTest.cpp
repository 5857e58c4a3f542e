#include "core/pattern/ImageToPattern.h"

#include "core/pattern/PatternText.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using led::GreyImage;
using led::GreyPixel;
using led::ImageImportSettings;
using led::imageToPattern;
using led::fittedSize;
using led::PictureFit;
using led::ScaledSize;

namespace {

// A picture drawn in characters, one string per pixel row: '#' black, '.'
// white, '1' … '9' greys from dark to light (grey 25 … 225), ' ' a fully
// transparent black pixel, 'o' a black one of opacity 100.
GreyImage pictureOf(const std::vector<std::string>& rows)
{
    GreyImage image(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            GreyPixel pixel;
            if (c == '#') pixel = {0, 255};
            if (c >= '1' && c <= '9') pixel = {static_cast<std::uint8_t>((c - '0') * 25), 255};
            if (c == ' ') pixel = {0, 0};
            if (c == 'o') pixel = {0, 100};
            image.set(x, y, pixel);
        }
    }
    return image;
}

// A picture of width × height pixels, all white but for the black columns
// [blackFrom, blackTo).
GreyImage blackColumns(int width, int height, int blackFrom, int blackTo)
{
    GreyImage image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = blackFrom; x < blackTo; ++x) image.set(x, y, {0, 255});
    }
    return image;
}

// The expected grid as 7 rows of text art, with the rows left out dark and
// each given row padded with dark cells to 40.
std::string grid(std::vector<std::string> rows)
{
    rows.resize(led::kRowCount);
    std::string text;
    for (std::string& row : rows) text += row.append(static_cast<std::size_t>(led::kColumnCount) - row.size(), '.') + "\n";
    return text;
}

std::string imported(const GreyImage& image, const ImageImportSettings& settings = {})
{
    return led::patternText(imageToPattern(image, settings));
}

const std::vector<std::string> kBar = {"##", "##", "##", "##", "##", "##", "##"};

struct SizeCase {
    int width;
    int height;
    PictureFit fit;
    ScaledSize size;
};

class FittedSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(FittedSize, FillsTheFittedSideKeepingTheAspect)
{
    EXPECT_EQ(fittedSize(GetParam().width, GetParam().height, GetParam().fit), GetParam().size);
}

constexpr PictureFit kHeight = PictureFit::Height;
constexpr PictureFit kWidth = PictureFit::Width;

INSTANTIATE_TEST_SUITE_P(
    Cases, FittedSize,
    ::testing::Values(SizeCase{2, 7, kHeight, {2, 7}}, SizeCase{14, 14, kHeight, {7, 7}},
                      SizeCase{5, 3, kHeight, {12, 7}}, SizeCase{1, 1, kHeight, {7, 7}},
                      SizeCase{1, 1000, kHeight, {1, 7}}, SizeCase{40, 7, kWidth, {40, 7}},
                      SizeCase{400, 70, kWidth, {40, 7}}, SizeCase{80, 7, kWidth, {40, 4}},
                      SizeCase{10000, 1, kWidth, {40, 1}},
                      // Fitted to the height, a wide picture runs beyond the grid's 40 columns ...
                      SizeCase{80, 7, kHeight, {80, 7}}, SizeCase{600, 50, kHeight, {84, 7}},
                      SizeCase{16777216, 1, kHeight, {117440512, 7}},
                      // ... and fitted to the width, a tall one beyond its 7 rows.
                      SizeCase{2, 7, kWidth, {40, 140}}, SizeCase{14, 14, kWidth, {40, 40}},
                      SizeCase{1, 1000, kWidth, {40, 40000}}));

TEST(ImageToPattern, SevenPixelHighBarLightsItsColumns)
{
    EXPECT_EQ(imported(pictureOf(kBar)), grid({"##", "##", "##", "##", "##", "##", "##"}));
}

TEST(ImageToPattern, PlacedFromTheChosenColumnAndCutAtTheGridsEdge)
{
    const std::string lastColumn = std::string(39, '.') + "#";
    EXPECT_EQ(imported(pictureOf(kBar), {.firstColumn = 5}), grid(std::vector<std::string>(7, ".....##")));
    EXPECT_EQ(imported(pictureOf(kBar), {.firstColumn = 39}), grid(std::vector<std::string>(7, lastColumn)));
}

TEST(ImageToPattern, WidePictureIsScaledDownAndCentredVertically)
{
    // 80 × 7 fitted to the width scales to 40 × 4 (rows 1 … 4); its black left quarter covers 10 columns.
    EXPECT_EQ(imported(blackColumns(80, 7, 0, 20), {.fit = PictureFit::Width}), grid({"", std::string(10, '#'), std::string(10, '#'),
                                                          std::string(10, '#'), std::string(10, '#')}));
}

TEST(ImageToPattern, WidePictureFittedToTheHeightIsCutAtTheGridsRightEdge)
{
    // 80 × 7 stays 80 × 7; of its black columns 30 … 49 only 30 … 39 are in the grid.
    EXPECT_EQ(imported(blackColumns(80, 7, 30, 50)), grid(std::vector<std::string>(7, std::string(30, '.') + "##########")));
}

TEST(ImageToPattern, TallPictureFittedToTheWidthShowsItsMiddleRows)
{
    // 1 × 9 fitted to the width is 40 × 360 cells, 40 rows to a pixel; the
    // grid shows rows 176 … 182, all of them in pixel row 4.
    GreyImage middle(1, 9);
    middle.set(0, 4, {0, 255});
    EXPECT_EQ(imported(middle, {.fit = PictureFit::Width}), grid(std::vector<std::string>(7, std::string(40, '#'))));
    GreyImage aboveIt(1, 9);
    aboveIt.set(0, 3, {0, 255});
    EXPECT_EQ(imported(aboveIt, {.fit = PictureFit::Width}), grid({}));
}

TEST(ImageToPattern, LargePictureAveragesWhatEachCellCovers)
{
    // 400 × 70 scales by ten: black pixels 0 … 14 fill column 0 and half of column 1.
    const GreyImage image = blackColumns(400, 70, 0, 15);
    EXPECT_EQ(imported(image), grid(std::vector<std::string>(7, "#")));
    EXPECT_EQ(imported(image, {.thresholdPercent = 51}), grid(std::vector<std::string>(7, "##")));
}

struct ThresholdCase {
    std::string name;
    int thresholdPercent;
    bool invert;
    std::string lit; // of the row "#123456789." drawn 7 times
};

class Threshold : public ::testing::TestWithParam<ThresholdCase> {};

TEST_P(Threshold, LightsCellsDarkerThanItOrLighterWhenInverted)
{
    const std::vector<std::string> picture(7, "#123456789.");
    const ImageImportSettings settings{.thresholdPercent = GetParam().thresholdPercent, .invert = GetParam().invert};
    EXPECT_EQ(imported(pictureOf(picture), settings), grid(std::vector<std::string>(7, GetParam().lit)));
}

// Greys 0, 25, 50 … 225, 255; half brightness is 127.5.
INSTANTIATE_TEST_SUITE_P(Cases, Threshold,
                         ::testing::Values(ThresholdCase{"Default", 50, false, "######....."},
                                           ThresholdCase{"Darker", 20, false, "###........"},
                                           ThresholdCase{"NothingAtZero", 0, false, "..........."},
                                           ThresholdCase{"AllButWhiteAtHundred", 100, false, "##########."},
                                           ThresholdCase{"Inverted", 50, true, "......#####"},
                                           ThresholdCase{"InvertedNothingAtZero", 0, true, "..........."},
                                           ThresholdCase{"InvertedAllButBlackAtHundred", 100, true, ".##########"}),
                         [](const auto& info) { return info.param.name; });

TEST(ImageToPattern, TransparentPartsAreBackgroundAlsoWhenInverted)
{
    // A transparent black border around a black bar, and a partly transparent column (ink 100 of 255).
    const std::vector<std::string> picture(7, "  ## o ");
    EXPECT_EQ(imported(pictureOf(picture)), grid(std::vector<std::string>(7, "..##...")));
    EXPECT_EQ(imported(pictureOf(picture), {.thresholdPercent = 70}), grid(std::vector<std::string>(7, "..##.#.")));
    EXPECT_EQ(imported(pictureOf(picture), {.invert = true}), grid({}));
}

TEST(ImageToPattern, RefusesSettingsOutsideTheirRange)
{
    const GreyImage image = pictureOf(kBar);
    EXPECT_THROW(imageToPattern(image, {.thresholdPercent = -1}), std::invalid_argument);
    EXPECT_THROW(imageToPattern(image, {.thresholdPercent = 101}), std::invalid_argument);
    EXPECT_THROW(imageToPattern(image, {.firstColumn = -1}), std::invalid_argument);
    EXPECT_THROW(imageToPattern(image, {.firstColumn = 40}), std::invalid_argument);
    EXPECT_THROW(GreyImage(0, 7), std::invalid_argument);
}

} // namespace

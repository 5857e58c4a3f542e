#include "core/pattern/PictureImport.h"

#include "core/pattern/PatternText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using led::GreyImage;
using led::GreyPixel;
using led::importPicture;
using led::inkBox;
using led::PictureFit;
using led::PictureImport;
using led::PictureImportSettings;
using led::PixelBox;
using led::ScaledSize;

namespace {

constexpr GreyPixel kBlack{0, 255};
constexpr GreyPixel kTransparent{0, 0};

// A picture of width × height pixels, ground everywhere but for the blocks
// of ink given as boxes.
GreyImage pictureWith(int width, int height, const std::vector<PixelBox>& blocks, GreyPixel ground = {255, 255},
                      GreyPixel ink = kBlack)
{
    GreyImage image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) image.set(x, y, ground);
    }
    for (const PixelBox& block : blocks) {
        for (int y = block.y; y < block.y + block.height; ++y) {
            for (int x = block.x; x < block.x + block.width; ++x) image.set(x, y, ink);
        }
    }
    return image;
}

// The expected grid: the same row of text art, padded with dark cells to
// 40, in every row from firstRow to lastRow, and dark rows elsewhere.
std::string rows(const std::string& row, int firstRow = 0, int lastRow = led::kRowCount - 1)
{
    std::string text;
    for (int r = 0; r < led::kRowCount; ++r) {
        const std::string shown = r >= firstRow && r <= lastRow ? row : "";
        text += shown + std::string(static_cast<std::size_t>(led::kColumnCount) - shown.size(), '.') + "\n";
    }
    return text;
}

struct InkBoxCase {
    std::string name;
    GreyImage image;
    bool invert;
    std::optional<PixelBox> box;
};

class InkBox : public ::testing::TestWithParam<InkBoxCase> {};

TEST_P(InkBox, IsTheSmallestBoxAroundTheInk)
{
    EXPECT_EQ(inkBox(GetParam().image, led::kDefaultThresholdPercent, GetParam().invert), GetParam().box);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InkBox,
    ::testing::Values(
        InkBoxCase{"WhiteMargins", pictureWith(20, 10, {{3, 2, 4, 5}, {12, 4, 1, 1}}), false, PixelBox{3, 2, 10, 5}},
        InkBoxCase{"TransparentMargins", pictureWith(9, 9, {{4, 0, 1, 9}}, kTransparent), false, PixelBox{4, 0, 1, 9}},
        InkBoxCase{"OnePixel", pictureWith(5, 5, {{4, 4, 1, 1}}), false, PixelBox{4, 4, 1, 1}},
        InkBoxCase{"NoInk", pictureWith(5, 5, {}), false, std::nullopt},
        // Inverted, the white ground is the ink and the black block is no ink at all.
        InkBoxCase{"InvertedGroundIsInk", pictureWith(6, 4, {{0, 0, 6, 1}}), true, PixelBox{0, 1, 6, 3}},
        // Half-transparent black carries less ink than the threshold asks.
        InkBoxCase{"FaintInkIsNone", pictureWith(5, 5, {{1, 1, 2, 2}}, {255, 255}, {0, 100}), false, std::nullopt}),
    [](const auto& info) { return info.param.name; });

struct ImportCase {
    std::string name;
    GreyImage image;
    PictureImportSettings settings;
    std::string pattern;
    PixelBox usedPart;
    ScaledSize size;
    double pixelsPerCell;
    int columnsBeyondGrid;
    int rowsBeyondGrid;
    std::int64_t inkPixels;
    std::int64_t litInkPixels;
    bool mostInkLost;
};

class ImportPicture : public ::testing::TestWithParam<ImportCase> {};

TEST_P(ImportPicture, CropsFitsAndSaysWhatItDid)
{
    const ImportCase& expected = GetParam();
    const PictureImport result = importPicture(expected.image, expected.settings);
    EXPECT_EQ(led::patternText(result.pattern), expected.pattern);
    EXPECT_EQ(result.usedPart, expected.usedPart);
    EXPECT_EQ(result.size, expected.size);
    EXPECT_DOUBLE_EQ(result.pixelsPerCell, expected.pixelsPerCell);
    EXPECT_EQ(result.columnsBeyondGrid, expected.columnsBeyondGrid);
    EXPECT_EQ(result.rowsBeyondGrid, expected.rowsBeyondGrid);
    EXPECT_EQ(result.inkPixels, expected.inkPixels);
    EXPECT_EQ(result.litInkPixels, expected.litInkPixels);
    EXPECT_EQ(result.mostInkLost(), expected.mostInkLost);
}

// 4 × 14 pixels kept whole are 2 × 7 cells of 2 × 2 pixels: a black cell
// lights with its 4 ink pixels, a cell with one black pixel of 4 stays dark.
const std::vector<PixelBox> kHalfTheInkLit = {{0, 0, 2, 2}, {2, 0, 1, 1}, {0, 2, 1, 1}, {2, 2, 1, 1}, {0, 4, 1, 1}};
std::vector<PixelBox> withOneMoreDarkPixel()
{
    std::vector<PixelBox> blocks = kHalfTheInkLit;
    blocks.push_back({2, 4, 1, 1});
    return blocks;
}

// Seven black lines one pixel thin, ten pixels apart, across a white 20 × 70.
std::vector<PixelBox> thinLines()
{
    std::vector<PixelBox> lines;
    for (int y = 0; y < 70; y += 10) lines.push_back({0, y, 20, 1});
    return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportPicture,
    ::testing::Values(
        // A block 10 × 14 inside white margins of a 40 × 20 picture, as a word in a wide frame.
        ImportCase{"CroppedToItsInkByDefault", pictureWith(40, 20, {{5, 3, 10, 14}}), {}, rows("#####"),
                   {5, 3, 10, 14}, {5, 7}, 2.0, 0, 0, 140, 140, false},
        // Scaled by 20/7, the block's edge columns hold a quarter of a cell of
        // ink each and stay dark: 28 of its 140 ink pixels are in them.
        ImportCase{"MarginsKept", pictureWith(40, 20, {{5, 3, 10, 14}}), {.scaling = {}, .keepMargins = true},
                   rows("..###", 1, 5), {0, 0, 40, 20}, {14, 7}, 20.0 / 7, 0, 0, 140, 112, false},
        ImportCase{"NothingToCropTo", pictureWith(8, 7, {}), {}, rows(""), {0, 0, 8, 7}, {8, 7}, 1.0, 0, 0, 0, 0,
                   false},
        ImportCase{"ThinLinesShrunkAwayLoseTheInk", pictureWith(20, 70, thinLines()), {}, rows(""),
                   {0, 0, 20, 61}, {2, 7}, 61.0 / 7, 0, 0, 140, 0, true},
        ImportCase{"HalfTheInkLitIsNotMost", pictureWith(4, 14, kHalfTheInkLit), {.scaling = {}, .keepMargins = true},
                   rows("#", 0, 0), {0, 0, 4, 14}, {2, 7}, 2.0, 0, 0, 8, 4, false},
        ImportCase{"LessThanHalfLitIsMost", pictureWith(4, 14, withOneMoreDarkPixel()), {.scaling = {}, .keepMargins = true},
                   rows("#", 0, 0), {0, 0, 4, 14}, {2, 7}, 2.0, 0, 0, 9, 4, true},
        // Beyond the grid is no loss of ink: only what lands in it counts.
        ImportCase{"WideFittedToTheHeightRunsBeyondTheGrid", pictureWith(100, 7, {{0, 0, 100, 7}}),
                   {.scaling = {.firstColumn = 10}}, rows(std::string(10, '.') + std::string(30, '#')),
                   {0, 0, 100, 7}, {100, 7}, 1.0, 70, 0, 210, 210, false},
        ImportCase{"WideFittedToTheWidth", pictureWith(100, 7, {{0, 0, 100, 7}}),
                   {.scaling = {.fit = PictureFit::Width}}, rows(std::string(40, '#'), 2, 4), {0, 0, 100, 7},
                   {40, 3}, 2.5, 0, 0, 700, 700, false},
        // 40 × 80 cells, four rows to a pixel; the grid shows rows 36 … 42,
        // which hold pixel rows 9 and 10.
        ImportCase{"TallFittedToTheWidthRunsBeyondTheGrid", pictureWith(10, 20, {{0, 0, 10, 20}}),
                   {.scaling = {.fit = PictureFit::Width}}, rows(std::string(40, '#')), {0, 0, 10, 20}, {40, 80},
                   0.25, 0, 73, 20, 20, false}),
    [](const auto& info) { return info.param.name; });

TEST(ImportPicture, RefusesSettingsOutsideTheirRange)
{
    const GreyImage image = pictureWith(4, 7, {{1, 0, 2, 7}});
    EXPECT_THROW(importPicture(image, {.scaling = {.thresholdPercent = 101}}), std::invalid_argument);
    EXPECT_THROW(importPicture(image, {.scaling = {.firstColumn = 40}}), std::invalid_argument);
}

} // namespace

// The picture decoder in a process without a Qt application object or a
// display, as ledcodegen-cli runs it.

#include "EncodedPicture.h"

#include "core/Errors.h"
#include "core/pattern/ImageToPattern.h"
#include "core/pattern/PatternText.h"
#include "core/files/SvgSize.h"
#include "imagefile/HeadlessGuiApplication.h"
#include "imagefile/PictureDecoder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>

#include <cstdint>
#include <cstdlib>
#include <string>

using led::decodePicture;
using led::GreyImage;

namespace {

void appendLittleEndian(std::string& bytes, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// The 54-byte header of a 24-bit BMP of width × height pixels with no pixels
// after it: what a tiny file can claim.
std::string bmpHeaderOnly(std::uint32_t width, std::uint32_t height)
{
    constexpr std::uint32_t kHeadersSize = 14 + 40;
    const std::uint32_t rowSize = (width * 3 + 3) / 4 * 4;
    std::string bytes = "BM";
    appendLittleEndian(bytes, kHeadersSize + rowSize * height, 4); // the file size it claims
    appendLittleEndian(bytes, 0, 4);
    appendLittleEndian(bytes, kHeadersSize, 4); // where the pixels start
    appendLittleEndian(bytes, 40, 4);           // BITMAPINFOHEADER
    appendLittleEndian(bytes, width, 4);
    appendLittleEndian(bytes, height, 4);
    appendLittleEndian(bytes, 1, 2);  // planes
    appendLittleEndian(bytes, 24, 2); // bits per pixel
    bytes.append(24, '\0');          // no compression; the rest left to the reader
    return bytes;
}

std::string svgOfSize(int width, int height)
{
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" + std::to_string(width) + R"(" height=")" +
           std::to_string(height) + R"("><rect width="4" height="7"/></svg>)";
}

// A 3 × 7 picture: a black column, a white one and a transparent one.
QImage barPicture()
{
    QImage picture(3, 7, QImage::Format_ARGB32);
    for (int y = 0; y < 7; ++y) {
        picture.setPixel(0, y, qRgba(0, 0, 0, 255));
        picture.setPixel(1, y, qRgba(255, 255, 255, 255));
        picture.setPixel(2, y, qRgba(0, 0, 0, 0));
    }
    return picture;
}

std::string errorOf(const std::string& bytes, std::int64_t maxPixels = led::kMaxPicturePixels)
{
    try {
        decodePicture(bytes, "logo.png", maxPixels);
    } catch (const led::Exception& error) {
        return error.message();
    }
    return "<no error>";
}

struct FormatCase {
    const char* format;
    bool keepsTransparency;
};

class DecodesFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DecodesFormat, ToBrightnessAndOpacity)
{
    const GreyImage image = decodePicture(encoded(barPicture(), GetParam().format), "bar");
    ASSERT_EQ(image.width(), 3);
    ASSERT_EQ(image.height(), 7);
    // JPEG blurs a little; a margin covers it.
    EXPECT_LT(image.at(0, 3).grey, 30);
    EXPECT_GT(image.at(1, 3).grey, 225);
    if (GetParam().keepsTransparency) {
        EXPECT_EQ(image.at(2, 3).alpha, 0);
    }
    EXPECT_EQ(image.at(0, 3).alpha, 255);
}

INSTANTIATE_TEST_SUITE_P(Formats, DecodesFormat,
                         ::testing::Values(FormatCase{"PNG", true}, FormatCase{"BMP", false},
                                           FormatCase{"JPEG", false}),
                         [](const auto& info) { return std::string(info.param.format); });

TEST(PictureDecoder, ReadsGif)
{
    // 1 × 1, palette black and white, its one pixel index 0 marked transparent.
    const std::string gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff!\xf9\x04\x01\x00\x00\x00\x00"
                          ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                          43);
    const GreyImage image = decodePicture(gif, "dot.gif");
    EXPECT_EQ(image.width(), 1);
    EXPECT_EQ(image.at(0, 0).alpha, 0);
}

// SVG text needs Qt's font database, which needs an application object; the
// decoder makes one on the offscreen platform even when the environment asks
// for a display that is not there, and leaves the environment as it was.
TEST(PictureDecoder, ReadsSvgWithTextWithoutAnApplicationOrDisplay)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::unsetenv("DISPLAY");
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="7">)"
                            R"(<rect width="4" height="7"/><text x="10" y="7" font-size="7">Hi</text></svg>)";
    const GreyImage image = decodePicture(svg, "logo.svg");
    EXPECT_EQ(image.width(), 40);
    EXPECT_EQ(image.height(), 7);
    const std::string art = led::patternText(led::imageToPattern(image, {}));
    EXPECT_EQ(art.substr(0, 5), "####.");
    EXPECT_EQ(std::string(std::getenv("QT_QPA_PLATFORM")), "xcb");
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
    ::unsetenv("QT_QPA_PLATFORM");
}

TEST(PictureDecoder, RefusesCorruptFilesAndOtherFilesNamingThem)
{
    std::string png = encoded(barPicture(), "PNG");
    EXPECT_EQ(errorOf(png.substr(0, png.size() / 2)), "Cannot read logo.png as a picture: Unable to read image data");
    EXPECT_EQ(errorOf("#....\n"), "Cannot read logo.png as a picture: Unsupported image format");
    EXPECT_EQ(errorOf(""), "Cannot read logo.png as a picture: Unsupported image format");
}

// Qt's BMP reader takes a file cut short; the rows it lacks (the top ones,
// as BMP stores the bottom row first) come out white, the same every time,
// not as whatever the memory held.
// A negative height in the header stores the top row first, so then the
// bottom rows are the ones missing.
class FillsTheRowsOfABmpCutShortWithWhite : public ::testing::TestWithParam<bool> {};

TEST_P(FillsTheRowsOfABmpCutShortWithWhite, TheSameEveryTime)
{
    const bool topRowFirst = GetParam();
    QImage black(3, 7, QImage::Format_RGB32);
    black.fill(Qt::black);
    std::string bmp = encoded(black, "BMP");
    constexpr std::size_t kHeightOffset = 22; // in BITMAPINFOHEADER, after the file header
    if (topRowFirst) {
        std::string height;
        appendLittleEndian(height, static_cast<std::uint32_t>(-7), 4);
        bmp.replace(kHeightOffset, 4, height);
    }
    constexpr std::size_t kRowBytes = 12; // 3 pixels of 3 bytes, padded to 4
    const std::string cut = bmp.substr(0, bmp.size() - 3 * kRowBytes);
    for (int round = 0; round < 3; ++round) {
        const GreyImage image = decodePicture(cut, "cut.bmp");
        ASSERT_EQ(image.height(), 7);
        for (int y = 0; y < 7; ++y) {
            const bool missing = topRowFirst ? y >= 4 : y < 3;
            EXPECT_EQ(image.at(1, y).grey, missing ? 255 : 0) << "row " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(RowOrders, FillsTheRowsOfABmpCutShortWithWhite, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "TopRowFirst" : "BottomRowFirst"); });

struct OversizeCase {
    const char* name;
    std::string bytes;
    std::int64_t maxPixels;
    const char* error;
};

class RefusesOversizePicture : public ::testing::TestWithParam<OversizeCase> {};

// A few bytes of header can declare any size; the decoder refuses what is too
// large before decoding it, with the size in the message, instead of leaving
// the allocation to Qt's readers.
TEST_P(RefusesOversizePicture, BeforeDecodingIt)
{
    EXPECT_EQ(errorOf(GetParam().bytes, GetParam().maxPixels), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, RefusesOversizePicture,
    ::testing::Values(
        OversizeCase{"BmpHeaderOf25Megapixels", bmpHeaderOnly(5000, 5000), led::kMaxPicturePixels,
                     "Cannot read logo.png as a picture: 5000 \u00d7 5000 pixels, more than 16777216"},
        // Qt would draw this one: 100 MiB from a hundred bytes.
        OversizeCase{"SvgOf25Megapixels", svgOfSize(5000, 5000), led::kMaxPicturePixels,
                     "Cannot read logo.png as a picture: 5000 \u00d7 5000 pixels, more than 16777216"},
        OversizeCase{"SvgJustOverTheLimit", svgOfSize(4097, 4096), led::kMaxPicturePixels,
                     "Cannot read logo.png as a picture: 4097 \u00d7 4096 pixels, more than 16777216"},
        OversizeCase{"PngOneOverAGivenLimit", encoded(barPicture(), "PNG"), 20,
                     "Cannot read logo.png as a picture: 3 \u00d7 7 pixels, more than 20"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureDecoder, ReadsPicturesUpToTheLimit)
{
    EXPECT_EQ(decodePicture(encoded(barPicture(), "PNG"), "bar.png", 21).width(), 3);
    const GreyImage largest = decodePicture(svgOfSize(4096, 4096), "large.svg");
    EXPECT_EQ(largest.width(), 4096);
    EXPECT_EQ(largest.height(), 4096);
}

} // namespace

namespace {

// The core's reading of an SVG's default size (core/files/SvgSize.h), which
// the web page rasterises at, against the size Qt's SVG reader tells the
// desktop's decoder: the two front ends draw an SVG at the same size.
class SvgDefaultSize : public ::testing::TestWithParam<std::string> {};

TEST_P(SvgDefaultSize, IsTheSizeQtReadsItAt)
{
    const led::HeadlessGuiApplication application; // the SVG reader is a plugin of the GUI module
    const std::string svg = "<?xml version=\"1.0\"?>\n<!-- a picture -->\n<svg xmlns=\"http://www.w3.org/2000/svg\" " +
                            GetParam() + "><rect width=\"5\" height=\"5\"/></svg>";
    QByteArray bytes = QByteArray::fromStdString(svg);
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    const QSize qtSize = reader.size();
    const std::optional<led::PictureHeader> coreSize = led::svgDefaultSize(svg);
    ASSERT_TRUE(qtSize.isValid()) << GetParam();
    ASSERT_TRUE(coreSize.has_value()) << GetParam();
    EXPECT_EQ(coreSize->width, qtSize.width()) << GetParam();
    EXPECT_EQ(coreSize->height, qtSize.height()) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SvgDefaultSize,
    ::testing::Values("width=\"80\" height=\"70\"", "width=\"80px\" height=\"70.4px\"", "width=\"20mm\" height=\"1cm\"",
                      "width=\"1in\" height=\"36pt\"", "width=\"2pc\" height=\"3\"", "viewBox=\"0 0 80 70\"",
                      "viewBox=\"-5,-5, 120.5 30\"", "width=\"50%\" height=\"100%\" viewBox=\"0 0 80 70\"",
                      "height=\"40\" viewBox=\"0 0 80 70\""));

} // namespace

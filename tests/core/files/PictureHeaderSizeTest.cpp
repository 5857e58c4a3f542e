// The size a picture file states in its first bytes, for each format that
// states it there, built here byte by byte; and nothing where the bytes do
// not tell.

#include "core/files/PictureHeaderSize.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

using led::PictureHeader;

std::string bytesOf(std::initializer_list<int> values)
{
    std::string bytes;
    for (int value : values) bytes += static_cast<char>(value);
    return bytes;
}

std::string bigEndian32(std::uint32_t value)
{
    return bytesOf({int(value >> 24), int(value >> 16 & 0xff), int(value >> 8 & 0xff), int(value & 0xff)});
}

std::string littleEndian32(std::uint32_t value)
{
    return bytesOf({int(value & 0xff), int(value >> 8 & 0xff), int(value >> 16 & 0xff), int(value >> 24)});
}

const std::string kPngSignature("\x89PNG\r\n\x1a\n", 8);

std::string pngOf(std::uint32_t width, std::uint32_t height)
{
    return kPngSignature + bigEndian32(13) + "IHDR" + bigEndian32(width) + bigEndian32(height) +
           bytesOf({8, 6, 0, 0, 0});
}

std::string gifOf(int width, int height)
{
    return "GIF89a" + bytesOf({width & 0xff, width >> 8, height & 0xff, height >> 8, 0x80, 0, 0});
}

// A BMP file header, then a 40-byte info header.
std::string bmpOf(std::int32_t width, std::int32_t height)
{
    return "BM" + std::string(12, '\0') + littleEndian32(40) + littleEndian32(static_cast<std::uint32_t>(width)) +
           littleEndian32(static_cast<std::uint32_t>(height)) + bytesOf({1, 0, 24, 0});
}

// The OS/2 info header of 12 bytes, with 16-bit sizes.
std::string os2BmpOf(int width, int height)
{
    return "BM" + std::string(12, '\0') + littleEndian32(12) +
           bytesOf({width & 0xff, width >> 8, height & 0xff, height >> 8, 1, 0, 24, 0});
}

// A segment of a JPEG: the marker and its length-prefixed body.
std::string segment(int marker, const std::string& body)
{
    const int length = static_cast<int>(body.size()) + 2;
    return bytesOf({0xff, marker, length >> 8, length & 0xff}) + body;
}

std::string frameHeader(int width, int height)
{
    return bytesOf({8, height >> 8, height & 0xff, width >> 8, width & 0xff, 1, 1, 0x11, 0});
}

const std::string kStartOfImage = bytesOf({0xff, 0xd8});

// A JFIF header, a quantisation and a Huffman table, then the frame header
// (SOF0 for baseline, SOF2 for progressive).
std::string jpegOf(int width, int height, int frameMarker = 0xc0)
{
    return kStartOfImage + segment(0xe0, std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14)) +
           segment(0xdb, std::string(65, '\1')) + segment(0xc4, std::string(20, '\0')) +
           bytesOf({0xff}) + // a fill byte before the frame's marker
           segment(frameMarker, frameHeader(width, height));
}

struct HeaderCase {
    std::string name;
    std::string bytes;
    std::optional<PictureHeader> size;
};

void PrintTo(const HeaderCase& c, std::ostream* out) { *out << c.name; }

class PictureHeaderSize : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(PictureHeaderSize, IsReadFromTheFirstBytes)
{
    const std::optional<PictureHeader> size = led::pictureHeaderSize(GetParam().bytes);
    ASSERT_EQ(size.has_value(), GetParam().size.has_value());
    if (!size) return;
    EXPECT_EQ(size->width, GetParam().size->width);
    EXPECT_EQ(size->height, GetParam().size->height);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, PictureHeaderSize,
    ::testing::Values(
        HeaderCase{"Png", pngOf(400, 160), PictureHeader{400, 160}},
        // The largest a PNG states, far past any limit, read without overflow.
        HeaderCase{"PngOfHugeSize", pngOf(0x7fffffff, 0x7fffffff), PictureHeader{0x7fffffff, 0x7fffffff}},
        HeaderCase{"PngCutBeforeItsHeight", pngOf(400, 160).substr(0, 22), std::nullopt},
        HeaderCase{"PngWithoutHeaderChunkFirst", kPngSignature + bigEndian32(0) + "IDAT" + std::string(8, '\0'),
                   std::nullopt},
        HeaderCase{"Gif", gifOf(20000, 20000), PictureHeader{20000, 20000}},
        HeaderCase{"Gif87", "GIF87a" + bytesOf({1, 1, 2, 0}), PictureHeader{257, 2}},
        HeaderCase{"BmpBottomUp", bmpOf(640, 480), PictureHeader{640, 480}},
        HeaderCase{"BmpTopDown", bmpOf(640, -480), PictureHeader{640, 480}},
        HeaderCase{"BmpOs2", os2BmpOf(300, 200), PictureHeader{300, 200}},
        HeaderCase{"JpegBaseline", jpegOf(4000, 3000), PictureHeader{4000, 3000}},
        HeaderCase{"JpegProgressive", jpegOf(65535, 2, 0xc2), PictureHeader{65535, 2}},
        // Without a frame header before the scan, or within the bytes given,
        // the size is not told.
        HeaderCase{"JpegScanFirst", kStartOfImage + segment(0xda, std::string(10, '\0')), std::nullopt},
        HeaderCase{"JpegMetadataPastTheBytes", kStartOfImage + segment(0xe1, std::string(2000, 'x')).substr(0, 1000),
                   std::nullopt},
        HeaderCase{"JpegBroken", kStartOfImage + "not a marker", std::nullopt},
        HeaderCase{"Svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"99999\" height=\"99999\"/>",
                   std::nullopt},
        HeaderCase{"Empty", "", std::nullopt}),
    [](const auto& info) { return info.param.name; });

} // namespace

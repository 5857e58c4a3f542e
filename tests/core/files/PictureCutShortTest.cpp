// A picture file that ends before its format says it does is found out the
// same way in every format.

#include "core/files/PictureCutShort.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// 1 × 1, palette black and white, a graphic control extension, one image.
const std::string kGif("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff!\xf9\x04\x01\x00\x00\x00\x00"
                       ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                       43);
// The chunk layout of a PNG, enough for the end check: no pixels decoded.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "....IHDR....IDATxxxx....IDATyyyy....IEND\xae\x42\x60\x82";
// Entropy-coded data stuffs a 0 after every FF byte, so FF D9 is the marker.
const std::string kJpeg = std::string("\xff\xd8\xff\xe0....\xff\xda", 10) + std::string("scan data\xff\x00more", 15) +
                          std::string("\xff\xd9", 2);

std::string bmpStating(std::uint32_t size, std::size_t actual)
{
    std::string bytes = "BM";
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((size >> (8 * i)) & 0xff);
    bytes.resize(actual, '\0');
    return bytes;
}

struct EndCase {
    std::string name;
    std::string bytes;
    bool cutShort;
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class PictureEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(PictureEnd, IsFoundMissing) { EXPECT_EQ(led::isCutShort(GetParam().bytes), GetParam().cutShort); }

INSTANTIATE_TEST_SUITE_P(
    Files, PictureEnd,
    ::testing::Values(
        EndCase{"WholeGif", kGif, false},
        EndCase{"GifWithoutItsTrailer", kGif.substr(0, kGif.size() - 1), true},
        EndCase{"GifCutInsideItsImageData", kGif.substr(0, 38), true},
        EndCase{"GifCutInsideItsExtension", kGif.substr(0, 22), true},
        EndCase{"GifOfItsHeaderAlone", kGif.substr(0, 13), true},
        EndCase{"WholePng", kPng, false},
        EndCase{"PngWithoutIend", kPng.substr(0, kPng.size() - 12), true},
        EndCase{"PngCutInItsLastIdat", kPng.substr(0, kPng.find("yyyy")), true},
        EndCase{"WholeJpeg", kJpeg, false},
        EndCase{"JpegWithDataAfterItsEnd", kJpeg + "trailing", false},
        EndCase{"JpegWithoutItsEndMarker", kJpeg.substr(0, kJpeg.size() - 2), true},
        EndCase{"WholeBmp", bmpStating(60, 60), false},
        EndCase{"BmpShorterThanItsHeaderSays", bmpStating(60, 50), true},
        EndCase{"BmpStatingNoSize", bmpStating(0, 50), false},
        EndCase{"AnyOtherFormat", "<svg/>", false}),
    [](const auto& info) { return info.param.name; });

} // namespace

// The picture decoder program under its limits, as both front ends run it:
// bombs made here (nothing large lies in the repository) are refused with
// the limit they pass, under small limits set for the test; an SVG reads
// nothing but itself; a file cut short is imported and said so.

#include "EncodedPicture.h"

#include "core/Errors.h"
#include "core/files/FileLimits.h"
#include "host/process/PictureDecoderRun.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <zlib.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using led::decodePictureInProgram;
using led::PictureDecodeLimits;

const std::filesystem::path kDecoder = PICTURE_DECODER_PATH;
constexpr std::uint64_t kMiB = 1024 * 1024;

QImage filled(int width, int height, QImage::Format format, QColor colour)
{
    QImage picture(width, height, format);
    picture.fill(colour);
    return picture;
}

std::string svgHolding(const std::string& inside, int size = 40)
{
    return R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width=")" +
           std::to_string(size) + R"(" height=")" + std::to_string(size) + R"(">)" + inside + "</svg>";
}

std::string dataAddressOf(const std::string& png)
{
    return "data:image/png;base64," + QByteArray::fromStdString(png).toBase64().toStdString();
}

std::string gzipped(const std::string& text)
{
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY), Z_OK);
    std::string out(deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string errorOf(const std::string& bytes, const PictureDecodeLimits& limits = {})
{
    try {
        decodePictureInProgram(bytes, "bomb", limits, nullptr, kDecoder);
    } catch (const led::Exception& error) {
        return error.message();
    }
    return "<no error>";
}

// Limits far below the real ones, so that each bomb passes one quickly.
constexpr PictureDecodeLimits kSmallMemory{.memoryBytes = 200 * kMiB, .processorSeconds = 20, .clockSeconds = 60};
constexpr PictureDecodeLimits kShortTime{.memoryBytes = 1024 * kMiB, .processorSeconds = 1, .clockSeconds = 60};

struct Bomb {
    std::string name;
    std::string (*make)();
    PictureDecodeLimits limits;
    std::string message;
};

void PrintTo(const Bomb& bomb, std::ostream* out) { *out << bomb.name; }

std::string greyPngOf4096Square()
{
    return encoded(filled(4096, 4096, QImage::Format_Grayscale8, Qt::gray), "PNG");
}

std::string sixteenBitPngOf4096Square()
{
    return encoded(filled(4096, 4096, QImage::Format_RGBA64, Qt::gray), "PNG");
}

// Sixty embedded 4096² pictures, each within the size limit on its own.
std::string svgOfEmbeddedPictures()
{
    const std::string picture = dataAddressOf(encoded(filled(4096, 4096, QImage::Format_RGB32, Qt::white), "PNG"));
    std::string inside;
    for (int i = 0; i < 60; ++i) inside += R"(<image width="40" height="40" xlink:href=")" + picture + R"("/>)";
    return svgHolding(inside);
}

// 200,000 half-transparent rectangles, each blended over the whole picture.
std::string svgOfManyRectangles()
{
    std::string inside;
    for (int i = 0; i < 200000; ++i) inside += R"(<rect width="1000" height="1000" opacity="0.5"/>)";
    return svgHolding(inside, 1000);
}

// A compressed SVG of 40 KiB that inflates past the scan's limit.
std::string svgzInflatingFar()
{
    return gzipped(svgHolding("<!--" + std::string(40 * kMiB, ' ') + "-->"));
}

class DecodingBomb : public ::testing::TestWithParam<Bomb> {};

// A sanitized build cannot bound the decoder's address space (see
// host/process/ProcessRun.cpp); the bombs that pass the memory limit wait for a
// plain build there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryIsBounded = false;
#else
constexpr bool kMemoryIsBounded = true;
#endif

TEST_P(DecodingBomb, IsRefusedNamingTheLimit)
{
    if (!kMemoryIsBounded && GetParam().message.ends_with("MiB of memory, the limit")) {
        GTEST_SKIP() << "the address space of a sanitized decoder is not bounded";
    }
    EXPECT_EQ(errorOf(GetParam().make(), GetParam().limits), GetParam().message);
}

const std::string kRefused = "Cannot read bomb as a picture: ";
const std::string kPastMemory = kRefused + "decoding it needs more than 200 MiB of memory, the limit";
const std::string kPastTime = kRefused + "decoding it needs more than 1 s of processor time, the limit";

INSTANTIATE_TEST_SUITE_P(
    Bombs, DecodingBomb,
    ::testing::Values(
        // Waited for ever in Qt's conversion under a memory limit.
        Bomb{"GreyPngOf4096Square", greyPngOf4096Square, {.memoryBytes = 150 * kMiB}, kRefused +
             "decoding it needs more than 150 MiB of memory, the limit"},
        Bomb{"SixteenBitPngOf4096Square", sixteenBitPngOf4096Square, kSmallMemory, kPastMemory},
        Bomb{"SvgOfEmbeddedPictures", svgOfEmbeddedPictures, {},
             kRefused + "the SVG embeds pictures of more than 16777216 pixels in all, the limit"},
        Bomb{"SvgOfManyRectangles", svgOfManyRectangles, kShortTime, kPastTime},
        Bomb{"SvgzInflatingFar", svgzInflatingFar, {},
             kRefused + "the compressed picture inflates to more than 16777216 bytes, the limit"}),
    [](const auto& info) { return info.param.name; });

// A picture of noise as 8-bit RGBA, width × height, stored uncompressed:
// the file is as long as its pixels (4 bytes each, and a byte a row).
std::string noisePngOf(int width, int height)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    std::uint32_t state = 1;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<std::uint32_t*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u; // a linear congruential generator: no pattern deflate finds
            line[x] = state;
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    constexpr int kUncompressed = 100; // Qt's PNG quality 100 is zlib's level 0
    EXPECT_TRUE(picture.save(&buffer, "PNG", kUncompressed));
    return bytes.toStdString();
}

struct WithinLimits {
    std::string name;
    std::string (*make)();
    std::size_t smallestFile; // the file is at least this long, so that it shows what it is meant to
    int width;
    int height;
};

void PrintTo(const WithinLimits& picture, std::ostream* out) { *out << picture.name; }

// Nearly as long as the file limit allows, and within the pixel limit.
std::string noisePngNearTheFileLimit() { return noisePngOf(4096, 4080); }

// The most a decoding holds at once: a file nearly as long as the limit
// whose picture is the largest at the widest pixels, 4096² of 16-bit RGBA
// (128 MiB decoded), its top rows noise and the rest flat grey.
std::string sixteenBitPngNearTheFileLimit()
{
    constexpr int kNoiseRows = 2180;
    QImage picture = filled(4096, 4096, QImage::Format_RGBA64, Qt::gray);
    std::uint64_t state = 1;
    for (int y = 0; y < kNoiseRows; ++y) {
        auto* line = reinterpret_cast<std::uint64_t*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            state = state * 6364136223846793005u + 1442695040888963407u; // Knuth's MMIX generator
            line[x] = state;
        }
    }
    return encoded(picture, "PNG");
}

class PictureWithinLimits : public ::testing::TestWithParam<WithinLimits> {};

// A file within the stated file limit whose picture is within the pixel
// limit imports under the default limits, however its pixels are stored.
TEST_P(PictureWithinLimits, ImportsUnderTheDefaultLimits)
{
    if (!kMemoryIsBounded) GTEST_SKIP() << "the address space of a sanitized decoder is not bounded";
    const std::string bytes = GetParam().make();
    ASSERT_GE(bytes.size(), GetParam().smallestFile);
    ASSERT_LE(bytes.size(), led::kPictureFileLimit);
    const led::DecodedPicture picture = decodePictureInProgram(bytes, "large.png", {}, nullptr, kDecoder);
    EXPECT_EQ(picture.image.width(), GetParam().width);
    EXPECT_EQ(picture.image.height(), GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureWithinLimits,
    ::testing::Values(
        // 128 MiB decoded, at 8 bytes a pixel; once "Unknown error."
        WithinLimits{"SixteenBitPngOf4096Square", sixteenBitPngOf4096Square, 0, 1024, 1024},
        WithinLimits{"NoisePngNearTheFileLimit", noisePngNearTheFileLimit, led::kPictureFileLimit - 2 * kMiB, 1024,
                     1020},
        WithinLimits{"SixteenBitPngNearTheFileLimit", sixteenBitPngNearTheFileLimit, led::kPictureFileLimit - 3 * kMiB,
                     1024, 1024}),
    [](const auto& info) { return info.param.name; });

// A picture larger than the working size is decoded no larger.
TEST(PictureDecoderProgram, DecodesLargePicturesToTheWorkingSize)
{
    const led::DecodedPicture picture =
        decodePictureInProgram(encoded(filled(4000, 1000, QImage::Format_RGB32, Qt::black), "PNG"), "wide.png", {},
                               nullptr, kDecoder);
    EXPECT_EQ(picture.image.width(), 1024);
    EXPECT_EQ(picture.image.height(), 256);
    EXPECT_EQ(picture.image.at(512, 128).grey, 0);
    EXPECT_FALSE(picture.cutShort);
}

class ScratchFifo : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string name = (std::filesystem::temp_directory_path() / "ledcodegen-svg-XXXXXX").string();
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        folder_ = name;
        ASSERT_EQ(::mkfifo((folder_ / "fifo").c_str(), 0600), 0);
        const std::string png = encoded(filled(4, 4, QImage::Format_RGB32, Qt::black), "PNG");
        FILE* file = std::fopen((folder_ / "secret.png").c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(png.data(), 1, png.size(), file);
        std::fclose(file);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
};

// Outside references are refused before anything is rendered: a FIFO would
// hang the import, a picture on the disk would end up in the pattern.
TEST_F(ScratchFifo, AnSvgReadsNothingButItself)
{
    const std::string fifo = (folder_ / "fifo").string();
    const std::string secret = (folder_ / "secret.png").string();
    ASSERT_LT(secret.size(), 50u) << "the messages below quote the whole path";
    const auto refusal = [](const std::string& reference) {
        return kRefused + "the SVG refers to \"" + reference +
               "\" outside itself; only pictures inside it (data: addresses) are read";
    };
    const std::string image = R"(<image width="40" height="40" xlink:href=")";
    EXPECT_EQ(errorOf(svgHolding(image + fifo + R"("/>)")), refusal(fifo));
    EXPECT_EQ(errorOf(svgHolding(R"(<image width="40" height="40" href="file://)" + secret + R"("/>)")),
              refusal("file://" + secret));
    EXPECT_EQ(errorOf(gzipped(svgHolding(image + secret + R"("/>)"))), refusal(secret));
    EXPECT_EQ(errorOf(svgHolding(R"x(<rect width="4" height="4" style="fill:url()x" + secret + R"x()"/>)x")),
              refusal(secret));
    EXPECT_EQ(errorOf(svgHolding("<style>rect { fill: url('" + secret + "') }</style>")), refusal(secret));
    EXPECT_EQ(errorOf("<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY x SYSTEM \"" + secret + "\">]>" +
                      svgHolding("&x;")),
              kRefused + "the SVG declares entities or a document type of its own, which could read other files");
}

TEST(PictureDecoderProgram, AnSvgMayEmbedItsPictures)
{
    const std::string black = dataAddressOf(encoded(filled(4, 4, QImage::Format_RGB32, Qt::black), "PNG"));
    const led::DecodedPicture picture = decodePictureInProgram(
        svgHolding(R"(<image width="40" height="40" xlink:href=")" + black + R"("/>)"), "embedded.svg", {}, nullptr,
        kDecoder);
    EXPECT_EQ(picture.image.width(), 40);
    EXPECT_EQ(picture.image.at(20, 20).grey, 0);
}

struct CutFile {
    std::string name;
    std::string bytes;
    bool cutShort;
};

void PrintTo(const CutFile& file, std::ostream* out) { *out << file.name; }

std::string jpegOfStripes()
{
    QImage picture(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) picture.setPixel(x, y, x % 8 < 4 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
    return encoded(picture, "JPEG");
}

// 1 × 1, palette black and white, its one pixel index 0.
const std::string kGif("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff"
                       ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                       35);

class CutShortFile : public ::testing::TestWithParam<CutFile> {};

// Imported as far as it goes, never silently.
TEST_P(CutShortFile, IsImportedAndSaidSo)
{
    const led::DecodedPicture picture = decodePictureInProgram(GetParam().bytes, "cut", {}, nullptr, kDecoder);
    EXPECT_EQ(picture.cutShort, GetParam().cutShort);
}

INSTANTIATE_TEST_SUITE_P(
    Files, CutShortFile,
    ::testing::Values(CutFile{"WholeJpeg", jpegOfStripes(), false},
                      CutFile{"JpegWithoutItsLastBytes", jpegOfStripes().substr(0, jpegOfStripes().size() - 40), true},
                      CutFile{"WholeGif", kGif, false},
                      CutFile{"GifWithoutItsTrailer", kGif.substr(0, kGif.size() - 1), true}),
    [](const auto& info) { return info.param.name; });

TEST(PictureDecoderProgram, ACancelledDecodingEnds)
{
    const std::atomic<bool> cancelled{true};
    EXPECT_THROW(decodePictureInProgram(svgOfManyRectangles(), "many.svg", {}, &cancelled, kDecoder),
                 led::PictureDecodeCancelled);
}

TEST(PictureDecoderProgram, AMissingDecoderIsAnError)
{
    try {
        decodePictureInProgram("GIF89a", "x.gif", {}, nullptr, "/nonexistent/ledcodegen-picture-decoder");
        ADD_FAILURE() << "no error";
    } catch (const led::Exception& error) {
        EXPECT_EQ(error.message(), "Cannot read x.gif as a picture: the decoder ledcodegen-picture-decoder could not "
                                   "be started");
    }
}

} // namespace

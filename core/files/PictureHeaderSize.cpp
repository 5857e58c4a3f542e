#include "core/files/PictureHeaderSize.h"

#include <cstdlib>

namespace led {

namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
// After the signature: the IHDR chunk's length and type, then width and height.
constexpr std::size_t kPngWidthOffset = 16;
constexpr std::string_view kPngHeaderType = "IHDR";
constexpr std::size_t kPngHeaderTypeOffset = 12;
constexpr std::string_view kGif87 = "GIF87a";
constexpr std::string_view kGif89 = "GIF89a";
constexpr std::size_t kGifWidthOffset = 6;
constexpr std::string_view kBmpSignature = "BM";
// The info header follows the 14-byte file header; the old OS/2 one (12
// bytes long) holds 16-bit sizes, every later one 32-bit sizes.
constexpr std::size_t kBmpInfoOffset = 14;
constexpr std::uint32_t kBmpCoreHeaderLength = 12;
constexpr std::uint8_t kJpegMarker = 0xFF;
constexpr std::uint8_t kJpegStartOfImage = 0xD8;
constexpr std::uint8_t kJpegStartOfScan = 0xDA;

std::uint32_t byteAt(std::string_view bytes, std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); }

bool has(std::string_view bytes, std::size_t at, std::size_t count) { return at + count <= bytes.size(); }

std::uint32_t bigEndian16(std::string_view bytes, std::size_t at) { return byteAt(bytes, at) << 8 | byteAt(bytes, at + 1); }

std::uint32_t bigEndian32(std::string_view bytes, std::size_t at)
{
    return bigEndian16(bytes, at) << 16 | bigEndian16(bytes, at + 2);
}

std::uint32_t littleEndian16(std::string_view bytes, std::size_t at)
{
    return byteAt(bytes, at) | byteAt(bytes, at + 1) << 8;
}

std::uint32_t littleEndian32(std::string_view bytes, std::size_t at)
{
    return littleEndian16(bytes, at) | littleEndian16(bytes, at + 2) << 16;
}

std::optional<PictureHeader> pngSize(std::string_view bytes)
{
    if (!has(bytes, kPngWidthOffset, 8) || bytes.substr(kPngHeaderTypeOffset, 4) != kPngHeaderType) return std::nullopt;
    return PictureHeader{bigEndian32(bytes, kPngWidthOffset), bigEndian32(bytes, kPngWidthOffset + 4)};
}

std::optional<PictureHeader> gifSize(std::string_view bytes)
{
    if (!has(bytes, kGifWidthOffset, 4)) return std::nullopt;
    return PictureHeader{littleEndian16(bytes, kGifWidthOffset), littleEndian16(bytes, kGifWidthOffset + 2)};
}

std::optional<PictureHeader> bmpSize(std::string_view bytes)
{
    if (!has(bytes, kBmpInfoOffset, 4)) return std::nullopt;
    const std::uint32_t infoLength = littleEndian32(bytes, kBmpInfoOffset);
    const std::size_t sizeAt = kBmpInfoOffset + 4;
    if (infoLength == kBmpCoreHeaderLength) {
        if (!has(bytes, sizeAt, 4)) return std::nullopt;
        return PictureHeader{littleEndian16(bytes, sizeAt), littleEndian16(bytes, sizeAt + 2)};
    }
    if (!has(bytes, sizeAt, 8)) return std::nullopt;
    const auto width = static_cast<std::int32_t>(littleEndian32(bytes, sizeAt));
    const auto height = static_cast<std::int32_t>(littleEndian32(bytes, sizeAt + 4));
    return PictureHeader{std::llabs(width), std::llabs(height)};
}

// SOF0 ... SOF15 start a frame, but C4 (DHT), C8 (reserved) and CC (DAC) do not.
bool isStartOfFrame(std::uint32_t marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers without a length: the restart markers, start and end of image, TEM.
bool standsAlone(std::uint32_t marker) { return (marker >= 0xD0 && marker <= 0xD9) || marker == 0x01; }

// The segments are walked from the start of image to the first frame
// header, whose length is followed by the precision, then height and width.
std::optional<PictureHeader> jpegSize(std::string_view bytes)
{
    std::size_t at = 2;
    while (has(bytes, at, 2)) {
        if (byteAt(bytes, at) != kJpegMarker) return std::nullopt;
        const std::uint32_t marker = byteAt(bytes, at + 1);
        if (marker == kJpegMarker) { // fill bytes before a marker
            ++at;
            continue;
        }
        if (standsAlone(marker)) {
            at += 2;
            continue;
        }
        if (marker == kJpegStartOfScan || !has(bytes, at + 2, 2)) return std::nullopt;
        if (isStartOfFrame(marker)) {
            if (!has(bytes, at + 5, 4)) return std::nullopt;
            return PictureHeader{bigEndian16(bytes, at + 7), bigEndian16(bytes, at + 5)};
        }
        at += 2 + bigEndian16(bytes, at + 2);
    }
    return std::nullopt;
}

} // namespace

std::optional<PictureHeader> pictureHeaderSize(std::string_view bytes)
{
    if (bytes.starts_with(kPngSignature)) return pngSize(bytes);
    if (bytes.starts_with(kGif87) || bytes.starts_with(kGif89)) return gifSize(bytes);
    if (bytes.starts_with(kBmpSignature)) return bmpSize(bytes);
    if (has(bytes, 0, 2) && byteAt(bytes, 0) == kJpegMarker && byteAt(bytes, 1) == kJpegStartOfImage) {
        return jpegSize(bytes);
    }
    return std::nullopt;
}

} // namespace led

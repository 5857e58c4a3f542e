#include "core/files/PictureCutShort.h"

#include <cstddef>
#include <cstdint>

namespace led {

namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr std::string_view kJpegStart = "\xFF\xD8";
constexpr std::string_view kJpegStartOfScan = "\xFF\xDA";
constexpr std::string_view kJpegEndOfImage = "\xFF\xD9";
constexpr std::string_view kGif87 = "GIF87a";
constexpr std::string_view kGif89 = "GIF89a";
constexpr std::string_view kBmpSignature = "BM";

// GIF's layout (the GIF89a format): a 6-byte signature, a 7-byte screen
// descriptor whose packed byte may announce a colour table, then blocks.
constexpr std::size_t kGifScreenDescriptorEnd = 13;
constexpr std::size_t kGifPackedByte = 10;
constexpr std::size_t kGifImageDescriptorSize = 10; // with its 0x2C introducer
constexpr std::size_t kGifImagePackedByte = 9;      // within the image descriptor
constexpr unsigned char kGifExtension = 0x21;
constexpr unsigned char kGifImage = 0x2C;
constexpr unsigned char kGifTrailer = 0x3B;
constexpr unsigned char kGifHasColourTable = 0x80;
constexpr unsigned char kGifColourTableSizeBits = 0x07;

// BMP's file header: the file size as 4 bytes, little-endian, at offset 2.
constexpr std::size_t kBmpFileSizeOffset = 2;
constexpr std::size_t kBmpFileHeaderSize = 14;

unsigned char byteAt(std::string_view bytes, std::size_t i) { return static_cast<unsigned char>(bytes[i]); }

bool pngIsCutShort(std::string_view bytes)
{
    const std::size_t lastData = bytes.rfind("IDAT");
    const std::size_t end = bytes.rfind("IEND");
    return end == std::string_view::npos || (lastData != std::string_view::npos && end < lastData);
}

bool jpegIsCutShort(std::string_view bytes)
{
    const std::size_t lastScan = bytes.rfind(kJpegStartOfScan);
    const std::size_t end = bytes.rfind(kJpegEndOfImage);
    return end == std::string_view::npos || (lastScan != std::string_view::npos && end < lastScan);
}

// The size of a colour table announced by a packed byte: 3 × 2^(n+1) bytes.
std::size_t gifColourTableSize(unsigned char packed)
{
    if ((packed & kGifHasColourTable) == 0) return 0;
    return std::size_t{3} << ((packed & kGifColourTableSizeBits) + 1);
}

// Skips data sub-blocks (a length byte, that many bytes, ... a zero byte);
// false when the bytes end first.
bool skipSubBlocks(std::string_view bytes, std::size_t& at)
{
    while (at < bytes.size()) {
        const std::size_t length = byteAt(bytes, at++);
        if (length == 0) return true;
        at += length;
    }
    return false;
}

bool gifIsCutShort(std::string_view bytes)
{
    if (bytes.size() < kGifScreenDescriptorEnd) return true;
    std::size_t at = kGifScreenDescriptorEnd + gifColourTableSize(byteAt(bytes, kGifPackedByte));
    while (at < bytes.size()) {
        const unsigned char introducer = byteAt(bytes, at);
        if (introducer == kGifTrailer) return false;
        if (introducer == kGifExtension) {
            at += 2; // introducer and label
        } else if (introducer == kGifImage) {
            if (at + kGifImageDescriptorSize > bytes.size()) return true;
            at += kGifImageDescriptorSize + gifColourTableSize(byteAt(bytes, at + kGifImagePackedByte));
            ++at; // the LZW minimum code size
        } else {
            return false; // not a block GIF knows: the reader judges the file
        }
        if (!skipSubBlocks(bytes, at)) return true;
    }
    return true;
}

bool bmpIsCutShort(std::string_view bytes)
{
    if (bytes.size() < kBmpFileHeaderSize) return true;
    std::uint32_t statedSize = 0;
    for (std::size_t i = 0; i < 4; ++i) statedSize |= std::uint32_t{byteAt(bytes, kBmpFileSizeOffset + i)} << (8 * i);
    return statedSize != 0 && bytes.size() < statedSize;
}

} // namespace

bool isCutShort(std::string_view bytes)
{
    if (bytes.starts_with(kPngSignature)) return pngIsCutShort(bytes);
    if (bytes.starts_with(kJpegStart)) return jpegIsCutShort(bytes);
    if (bytes.starts_with(kGif87) || bytes.starts_with(kGif89)) return gifIsCutShort(bytes);
    if (bytes.starts_with(kBmpSignature)) return bmpIsCutShort(bytes);
    return false;
}

} // namespace led

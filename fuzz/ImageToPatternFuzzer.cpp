// Fuzzes the conversion of a picture into the pattern, the importer's own
// part, without a picture format in the way.
//
// Input: the import settings (threshold byte, then invert and first column:
// see importSettingsOf), the width and the height as two bytes each, little
// end first (1 … 4096 each, at most kMaxPixels in all), then brightness and
// opacity for each pixel row by row, the bytes repeated when they run out
// (a picture without them is white).

#include "FuzzChecks.h"

#include "core/pattern/GreyImage.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr std::size_t kSizeBytes = 4;
constexpr int kMaxSide = 4096;
// Keeps each input's five conversions within a few milliseconds; the sizes
// still reach both extremes of aspect (4096 × 1 and 1 × 4096).
constexpr long kMaxPixels = 65536;

int sideOf(const std::uint8_t* bytes) { return 1 + (bytes[0] | bytes[1] << 8) % kMaxSide; }

led::GreyImage imageOf(int width, int height, const std::uint8_t* pixels, std::size_t size)
{
    led::GreyImage image(width, height);
    if (size == 0) return image;
    std::size_t next = 0;
    const auto nextByte = [&] {
        const std::uint8_t byte = pixels[next];
        next = (next + 1) % size;
        return byte;
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t grey = nextByte();
            image.set(x, y, {grey, nextByte()});
        }
    }
    return image;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t kHeaderSize = led::fuzz::kImportSettingsSize + kSizeBytes;
    if (size < kHeaderSize) return 0;
    const int width = sideOf(data + led::fuzz::kImportSettingsSize);
    const int height = sideOf(data + led::fuzz::kImportSettingsSize + 2);
    if (static_cast<long>(width) * height > kMaxPixels) return 0;
    const led::GreyImage image = imageOf(width, height, data + kHeaderSize, size - kHeaderSize);
    led::fuzz::checkImageImport(image, led::fuzz::importSettingsOf(data));
    return 0;
}

#pragma once
// How large a picture the importer takes, whichever front end decodes it:
// the desktop's decoder program (with its SVG check and the answer it sends
// back) and the page hold pictures to the same bounds and refuse them in the
// same words.

#include "core/sentences/Language.h"

#include <cstdint>
#include <optional>
#include <string>

namespace led {

// The most pixels a picture may have: 4096 × 4096, far more than a logo for
// a 7-row display needs and about a phone photo's. It keeps the decoded
// picture and its two copies (4 + 4 + 2 bytes a pixel) within 160 MiB.
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{4096} * 4096;

// The most bytes a pixel takes decoded: 16-bit RGBA, the widest format a
// picture reader decodes to. A picture within kMaxPicturePixels thus takes
// at most kMaxPicturePixels × kLargestDecodedPixelBytes bytes (128 MiB).
inline constexpr int kLargestDecodedPixelBytes = 8;

// The longest side of the picture the importer works with: 1024 pixels is
// far more than 7 × 40 cells need, and keeps one decoded picture at 4 MiB.
// A larger picture is scaled down to it, keeping its aspect.
inline constexpr int kWorkingSize = 1024;

struct PictureSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PictureSize&, const PictureSize&) = default;
};

// The size a picture of width × height pixels is worked with, by both
// decoders: as it is when its long side is at most kWorkingSize (or a side is
// not positive), else fitted into kWorkingSize × kWorkingSize keeping its
// aspect, the scaled side rounded down and at least 1. Where the fitted
// width, rounded down, is within the square, the height is the one made
// kWorkingSize (so 2049 × 2048 gives 1024 × 1024, 2048 × 2049 gives
// 1023 × 1024), as Qt's QSize::scaled decides.
PictureSize workingSizeOf(int width, int height);

// "Cannot read logo.png as a picture: REASON", the words of every refusal
// of a picture file (in Russian for the web page).
std::string pictureRefusal(const std::string& sourceName, const std::string& reason,
                           Language language = Language::English);

// The reason a picture of width × height pixels is refused, such as
// "100000 × 100000 pixels, more than 16777216"; none within maxPixels.
std::optional<std::string> oversizeReason(std::int64_t width, std::int64_t height,
                                          std::int64_t maxPixels = kMaxPicturePixels,
                                          Language language = Language::English);

} // namespace led

#pragma once
// The sizes a picture to import is held to, wherever it is decoded or checked:
// by Qt's readers in the decoder program, by its SVG check, and by the answer
// the decoder sends back.

#include <cstdint>

namespace led {

// The most pixels a picture may have: 4096 × 4096, far more than a logo for
// a 7-row display needs and about a phone photo's. It keeps the decoded
// picture and its two copies (4 + 4 + 2 bytes a pixel) within 160 MiB;
// Qt's own limit (128 MiB for one decoded image, twice this many pixels)
// is applied by some of its readers only and is a setting of the process.
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{4096} * 4096;

// The longest side of the picture the importer works with: 1024 pixels is
// far more than 7 × 40 cells need, and keeps one decoded picture at 4 MiB.
inline constexpr int kWorkingSize = 1024;

} // namespace led

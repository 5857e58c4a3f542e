#pragma once
// Decodes a picture file for the pattern importer, in any format Qt's image
// readers know: PNG, BMP, GIF, JPEG and the rest built in, SVG with the Qt SVG
// module's plugin installed. Both front ends use it; it needs no display.

#include "core/pattern/GreyImage.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace led {

// The most pixels a picture may have: 4096 × 4096, far more than a logo for
// a 7-row display needs and about a phone photo's. It keeps the decoded
// picture and its two copies (4 + 4 + 2 bytes a pixel) within 160 MiB;
// Qt's own limit (128 MiB for one decoded image, twice this many pixels)
// is applied by some of its readers only and is a setting of the process.
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{4096} * 4096;

// The picture held by bytes (a whole file), as brightness and opacity per
// pixel; the format is told from the bytes, not from a file name. An
// animation gives its first frame. Throws led::Exception naming sourceName
// and Qt's reason when the bytes are no picture it can read, for instance
// "Cannot read logo.png as a picture: Unsupported image format".
//
// A picture of more than maxPixels pixels is refused before it is decoded,
// with its size in the message, for instance "Cannot read logo.png as a
// picture: 100000 × 100000 pixels, more than 16777216": a header of a few
// bytes can declare any size, and the picture ends as 7 × 40 cells anyway.
//
// Without a Qt application object one is made for the call on the offscreen
// platform, silently: SVG text needs the font database that it brings.
GreyImage decodePicture(std::string_view bytes, const std::string& sourceName,
                        std::int64_t maxPixels = kMaxPicturePixels);

} // namespace led

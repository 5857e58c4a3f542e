#pragma once
// Decodes a picture file for the pattern importer, in any format Qt's image
// readers know: PNG, BMP, GIF, JPEG and the rest built in, SVG with the Qt SVG
// module's plugin installed. Both front ends use it; it needs no display.

#include "core/pattern/GreyImage.h"
#include "core/pattern/PictureLimits.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace led {

// The most pixels a picture may have is kMaxPicturePixels (PictureLimits.h);
// Qt's own limit (128 MiB for one decoded image, twice that many pixels)
// is applied by some of its readers only and is a setting of the process.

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

// The bytes a pixel may take while Qt decodes it.
inline constexpr int kDecodeBytesPerPixel = kLargestDecodedPixelBytes;
// The most memory Qt's readers may take for one decoded picture, in MiB
// (QImageReader::setAllocationLimit): the largest picture at 8 bytes a pixel.
inline constexpr int kDecodeAllocationLimitMiB =
    static_cast<int>(kMaxPicturePixels * kDecodeBytesPerPixel / (std::int64_t{1} << 20));

struct WorkingPicture {
    GreyImage image;
    bool cutShort = false; // the file ends early (PictureCutShort.h); image holds what it has
};

// What the picture decoder program runs, under its resource limits: as
// decodePicture, and besides
// - an SVG or SVGZ that refers outside itself is refused (SvgReferences.h);
// - Qt's readers are told the allocation limit and decode at most
//   kWorkingSize on the long side (where the format can, straight away;
//   elsewhere scaled down after decoding), keeping the aspect;
// - a file that ends early is imported as far as it goes, and said so;
// - a decoding that loses its picture to a failed allocation throws
//   std::bad_alloc, so that the memory is named as the reason.
WorkingPicture decodeWorkingPicture(std::string_view bytes, const std::string& sourceName);

// The bytes the pixels of the picture would take decoded whole, as the file
// declares its size and format; 0 when the file does not tell, and for an
// SVG, which is not parsed for it.
std::int64_t declaredPixelBytes(std::string_view bytes);

} // namespace led

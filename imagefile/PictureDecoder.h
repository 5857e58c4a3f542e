#pragma once
// Decodes a picture file for the pattern importer, in any format Qt's image
// readers know: PNG, BMP, GIF, JPEG and the rest built in, SVG with the Qt SVG
// module's plugin installed. Both front ends use it; it needs no display.

#include "core/pattern/GreyImage.h"

#include <string>
#include <string_view>

namespace led {

// The picture held by bytes (a whole file), as brightness and opacity per
// pixel; the format is told from the bytes, not from a file name. An
// animation gives its first frame. Throws led::Exception naming sourceName
// and Qt's reason when the bytes are no picture it can read, for instance
// "Cannot read logo.png as a picture: Unsupported image format".
//
// Without a Qt application object one is made for the call on the offscreen
// platform, silently: SVG text needs the font database that it brings.
GreyImage decodePicture(std::string_view bytes, const std::string& sourceName);

} // namespace led

#pragma once
// The picture import as pictureDialog.js makes it: the bounds it holds to,
// the refusals of pictures too large, unreadable or referring outside
// themselves, an SVG's size, and the pattern made of a canvas's pixels.

#include <emscripten/val.h>

#include <string>

namespace web {

// The bounds the page's picture import holds to, from the core's constants:
// the threshold's range and the bytes of a file's start that state a
// picture's size (the largest picture it takes is pictureSizeRefusal's
// business, the longest file fileLengthRefusal's, the size it is worked
// with pictureWorkingSize's).
emscripten::val limits();

// { width, height }: the size the page draws a picture of width × height
// at, as the desktop's decoder scales it.
emscripten::val pictureWorkingSize(int width, int height);

// The message that refuses a picture of width × height pixels named
// sourceName, as the desktop's decoder gives it; empty for one within the
// limit.
std::string pictureSizeRefusal(const std::string& sourceName, double width, double height);

// The same refusal from the size the file's first bytes state (PNG, GIF,
// JPEG, BMP), before anything decodes it; empty when they state none or
// one within the limit.
std::string pictureHeaderRefusal(const std::string& sourceName, const std::string& firstBytes);

// Whether the first bytes state a size the page can check before decoding.
bool statesPictureSize(const std::string& firstBytes);

// The message that refuses the SVG text named sourceName for what it refers
// to, by the rule the desktop's decoder holds to; empty for one that reads
// nothing but itself.
std::string svgRefusal(const std::string& sourceName, const std::string& text);

// The size the desktop's decoder draws the SVG text at ({width, height}),
// for the page to draw it the same; null when it states none.
emscripten::val svgDefaultSize(const std::string& text);

// The message for a file the browser cannot decode as a picture.
std::string pictureReadRefusal(const std::string& sourceName);

// The message for a compressed SVG (SVGZ) named sourceName that the page
// does not inflate: kind "tooLarge" past limits().largestInflatedSvg, as the
// desktop's decoder refuses it, else damaged.
std::string svgzRefusal(const std::string& sourceName, const std::string& kind);

// The picture import as the window and the command line make it
// (importPicture: cropped to the ink unless the margins are kept, fitted to
// 7 rows or 40 columns), from the pixels a canvas holds (greyImageOfRgba),
// with the notes on what the import did.
emscripten::val picturePattern(int width, int height, const std::string& rgba, int thresholdPercent, bool invert,
                               int firstColumn, bool fitWidth, bool keepMargins, const std::string& separatorText);

} // namespace web

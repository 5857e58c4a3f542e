#pragma once
// An SVG picture must read nothing but itself. Qt's SVG renderer follows an
// <image> to any file it names: a picture elsewhere on the disk would end up
// in the pattern, the code and the clipboard, and a FIFO or a device would
// hang the import. Qt 6.4 has no switch for this, so the XML is scanned
// first and a picture that refers outside itself is refused.

#include <optional>
#include <string>
#include <string_view>

namespace led {

// The most bytes a compressed SVG (SVGZ) is inflated to for the scan; the
// renderer reads the same text, so a picture larger than this is refused.
inline constexpr std::size_t kLargestInflatedSvg = 16 * 1024 * 1024;

// For bytes that are an SVG (XML text with an <svg> root) or an SVGZ (the
// same, gzip-compressed): the reason it is refused, or nothing when it refers
// to nothing outside itself. Allowed are references within the picture
// ("#id") and embedded data ("data:..."), whose pictures are decoded within
// the same limits as the file: their pixels together count against
// kMaxPicturePixels (the limit of one picture, PictureLimits.h), and an embedded SVG is
// scanned in turn (at most four deep). Refused: any other href or xlink:href, a
// url(...) to anything but "#id", an external entity or DTD, an XML
// stylesheet, and an SVGZ that inflates past kLargestInflatedSvg or is
// damaged. For bytes that are no SVG, nothing.
std::optional<std::string> svgRefusal(std::string_view bytes);

} // namespace led

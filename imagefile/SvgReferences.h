#pragma once
// An SVG picture must read nothing but itself. Qt's SVG renderer follows an
// <image> to any file it names, and Qt 6.4 has no switch for this, so the
// XML is scanned first and a picture that refers outside itself is refused.

#include "core/files/SvgReferences.h"

#include <optional>
#include <string>
#include <string_view>

namespace led {

// For bytes that are an SVG (XML text with an <svg> root) or an SVGZ (the
// same, gzip-compressed): the reason it is refused, or nothing when it refers
// to nothing outside itself, by the core's rule (core/files/SvgReferences.h),
// which the web page applies as well; the pixels of embedded pictures are
// counted as Qt's readers tell them. Refused besides: an SVGZ that inflates
// past kLargestInflatedSvg or is damaged. For bytes that are no SVG, nothing.
std::optional<std::string> svgRefusal(std::string_view bytes);

} // namespace led

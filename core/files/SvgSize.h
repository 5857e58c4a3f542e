#pragma once
// The size an SVG picture is rasterised at when nothing else asks for one,
// as Qt's SVG reader tells it to the desktop's decoder: the root's width and
// height (inches, millimetres and centimetres at 90 dots an inch, a
// percentage of the viewBox, any other unit's number as pixels, the fraction
// cut off); without both, the viewBox's size, rounded. The web page
// rasterises at the same size so that a picture gives the same cells
// there; a browser's own default (96 dots an inch, 300 × 150 without a
// size) would differ.

#include "core/files/PictureHeaderSize.h"

#include <optional>
#include <string_view>

namespace led {

// Nothing when text is no SVG or states no size it can be drawn at.
std::optional<PictureHeader> svgDefaultSize(std::string_view text);

} // namespace led

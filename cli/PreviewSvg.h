#pragma once
// A picture of the image as the spinning bar draws it, as an SVG document.
//
// The bar turns about the disc's centre. Row 3 (the middle LED) runs on a
// ring of the given radius, the other rows 3.2 mm apart along the bar, the
// top row outermost. Column c stands at c * 360 / pointCount degrees,
// clockwise from twelve o'clock, so the image reads left to right along the
// top of the disc. Lit cells are drawn bright, dark ones faint, and a faint
// circle marks the middle ring, so the picture shows how much of the circle
// the 40 columns cover.
//
// The numbers are drawn as they are:
//   - pointCount below 40: the columns go round more than once and the later
//     ones land on the earlier ones (lit dots are drawn on top);
//   - a radius below 9.6 mm puts the lower rows past the axis, on the far
//     side of the disc, as on the real bar;
//   - a negative radius (so a negative pointCount) puts the whole bar past
//     the axis and turns the columns anticlockwise.
// Coordinates are millimetres from the centre (y downwards); the picture is
// shown 800 pixels square whatever its size in millimetres.

#include "core/pattern/LedPattern.h"

#include <string>

namespace led::cli {

// The radii (mm, magnitude) for which a picture is drawn. Below the lower one
// the columns would be thousands of degrees apart and the picture meaningless;
// above the upper one the dots would vanish on the disc and outgrow the
// precision of SVG viewers. Real displays lie far inside both.
inline constexpr double kSmallestPreviewRadius = 0.01;
inline constexpr double kLargestPreviewRadius = 10000;

// The SVG text. Throws led::Exception when the magnitude of radius lies
// outside the limits above, or either number is not finite.
std::string previewSvg(const LedPattern& pattern, double radius, double pointCount);

} // namespace led::cli

#pragma once
// How a picture of the display is laid out and coloured, shared by every
// drawing of it (the SVG writer and the window's painter), so that they show
// the same picture. Lengths are millimetres on the display, measured from the
// axis.

#include "core/display/DisplayModel.h"

namespace led {

// The width of a lit arc and of each LED's faint ring: a little less than
// the dot spacing, so that neighbouring rings stay apart.
inline constexpr double kLedTrackWidthMm = 2.8;

// Colours as "#rrggbb".
inline constexpr const char* kDiscColour = "#141414";
inline constexpr const char* kRingColour = "#2e2e2e"; // faint: where an LED could light
inline constexpr const char* kLitColour = "#ff3b2f";
inline constexpr const char* kTwelveColour = "#d0d0d0";

struct DiscLayout {
    double discRadiusMm = 0; // the dark disc, holding every ring with a rim to spare
    double viewHalfMm = 0;   // half the side of the square that holds the picture
    // The twelve o'clock mark runs up from the rim to here.
    double twelveMarkEndMm = 0;
    double twelveMarkWidthMm = 0;
};

DiscLayout discLayout(const DisplayModel& model);

} // namespace led

#pragma once
// Turns a picture into the LED pattern, as image converters for LED displays
// do: the picture is scaled to the 7 rows of the bar keeping its aspect, and
// each cell lights when the part of the picture it covers is dark enough.
//
// Scaling: 7 rows and as many columns as the aspect gives (rounded, at least
// one); a picture wider than 40 : 7 is scaled to 40 columns instead and gets
// fewer rows, centred between the top and the bottom. Each cell averages the
// pixels it covers, weighted by how much of each it covers, so thin lines
// of a large picture still count.
//
// Brightness: transparent parts count as background, as if the picture lay
// on white paper (and, inverted, on black). A cell lights when its average
// brightness is below the threshold; inverted, brightness is counted from
// the other end, so light drawing on a dark ground lights instead.

#include "core/pattern/GreyImage.h"
#include "core/pattern/LedPattern.h"

namespace led {

// The threshold a user starts from: half brightness.
inline constexpr int kDefaultThresholdPercent = 50;
inline constexpr int kMaxThresholdPercent = 100;

struct ImageImportSettings {
    // 0 lights nothing; 100 lights every cell that is not pure background.
    int thresholdPercent = kDefaultThresholdPercent;
    // Light drawing on a dark ground: light parts light the LEDs.
    bool invert = false;
    // The grid column (0 … 39) of the picture's left edge; columns that fall
    // beyond the grid's right edge are left out.
    int firstColumn = 0;
};

// Columns and rows of a picture of width × height pixels once scaled.
struct ScaledSize {
    int columns = 0;
    int rows = 0;
    friend bool operator==(const ScaledSize&, const ScaledSize&) = default;
};

ScaledSize scaledSizeOf(int width, int height);

// The whole grid: the picture placed as settings say, every other cell dark.
// A threshold outside 0 … 100 or a first column outside 0 … 39 throws
// std::invalid_argument.
LedPattern imageToPattern(const GreyImage& image, const ImageImportSettings& settings);

} // namespace led

#pragma once
// Turns a picture into the LED pattern, as image converters for LED displays
// do: the picture is scaled keeping its aspect, and each cell lights when
// the part of the picture it covers is dark enough.
//
// Scaling: fitting the height gives 7 rows and as many columns as the aspect
// gives (rounded, at least one); fitting the width gives 40 columns and as
// many rows. Columns that fall beyond the grid's right edge are left out;
// fewer than 7 rows are centred between the top and the bottom, more than 7
// keep their middle seven. Each cell averages the pixels it covers, weighted
// by how much of each it covers, so thin lines of a large picture still
// count.
//
// Brightness: transparent parts count as background, as if the picture lay
// on white paper (and, inverted, on black). A cell lights when its average
// brightness is below the threshold; inverted, brightness is counted from
// the other end, so light drawing on a dark ground lights instead.
//
// This scales the whole picture as given; PictureImport first crops it to
// its ink, as a user's import does.

#include "core/pattern/GreyImage.h"
#include "core/pattern/LedPattern.h"

namespace led {

// The threshold a user starts from: half brightness.
inline constexpr int kDefaultThresholdPercent = 50;
inline constexpr int kMaxThresholdPercent = 100;

// Which side of the picture fills the grid's side.
enum class PictureFit {
    Height, // 7 rows: lettering keeps the height of the dot font
    Width,  // 40 columns: the whole of a wide picture, in fewer rows
};

struct ImageImportSettings {
    // 0 lights nothing; 100 lights every cell that is not pure background.
    int thresholdPercent = kDefaultThresholdPercent;
    // Light drawing on a dark ground: light parts light the LEDs.
    bool invert = false;
    // The grid column (0 … 39) of the picture's left edge.
    int firstColumn = 0;
    PictureFit fit = PictureFit::Height;
};

// Columns and rows of a picture once scaled; they may exceed the grid's.
struct ScaledSize {
    int columns = 0;
    int rows = 0;
    friend bool operator==(const ScaledSize&, const ScaledSize&) = default;
};

// The cells a picture of width × height pixels becomes, fitted as fit says.
ScaledSize fittedSize(int width, int height, PictureFit fit);

// The grid row of the scaled picture's top row: negative when it has more
// rows than the grid, so that its middle rows are the ones shown.
int firstRowInGrid(int scaledRows);

// Whether a pixel on its own is ink at this threshold: by the rule that
// lights a cell, applied to the one pixel.
bool isInkPixel(GreyPixel pixel, int thresholdPercent, bool invert);

// The whole grid: the picture placed as settings say, every other cell dark.
// A threshold outside 0 … 100 or a first column outside 0 … 39 throws
// std::invalid_argument. Only the cells inside the grid are worked out, so
// the time taken depends on the picture's pixels, not on its scaled size.
LedPattern imageToPattern(const GreyImage& image, const ImageImportSettings& settings);

} // namespace led

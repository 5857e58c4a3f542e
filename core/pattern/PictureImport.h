#pragma once
// A picture imported as a user imports it: cropped to its ink unless the
// margins are kept, scaled and placed by imageToPattern, with what the user
// needs to judge the result: the scale, what fell beyond the grid, and
// whether the shrink lost most of the ink.
//
// The ink of a picture is its pixels that would each light a cell on their
// own (isInkPixel at the import's threshold). Most of the ink is lost when
// fewer than half of the ink pixels that land in the grid lie in cells that
// light: strokes thinner than a cell then average out to background.

#include "core/pattern/GreyImage.h"
#include "core/pattern/ImageToPattern.h"
#include "core/pattern/LedPattern.h"

#include <cstdint>
#include <optional>

namespace led {

// A part of a picture, in pixels from its top left corner.
struct PixelBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// The smallest box holding every ink pixel of image; none when it has none.
std::optional<PixelBox> inkBox(const GreyImage& image, int thresholdPercent, bool invert);

struct PictureImportSettings {
    ImageImportSettings scaling;
    // Scale the whole picture, margins and all, instead of its ink only.
    bool keepMargins = false;
};

struct PictureImport {
    LedPattern pattern;
    // What was scaled: the ink's box, or the whole picture when the margins
    // are kept or there is no ink to crop to.
    PixelBox usedPart;
    // The cells usedPart became, the ones beyond the grid included.
    ScaledSize size;
    // Pixels of usedPart to a cell along the fitted side: above 1 the
    // picture was shrunk, below 1 enlarged.
    double pixelsPerCell = 1;
    // Scaled columns beyond the grid's right edge, and rows above and below
    // the grid together, that were left out.
    int columnsBeyondGrid = 0;
    int rowsBeyondGrid = 0;
    // Ink pixels whose centre lands in a cell of the grid, and how many of
    // them are in cells that light.
    std::int64_t inkPixels = 0;
    std::int64_t litInkPixels = 0;

    bool mostInkLost() const { return litInkPixels * 2 < inkPixels; }
};

// Settings outside their ranges throw std::invalid_argument, as for
// imageToPattern.
PictureImport importPicture(const GreyImage& image, const PictureImportSettings& settings);

} // namespace led

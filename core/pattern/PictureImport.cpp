/*
 * Imports a picture in a fixed order: find the ink's box, copy that part out, let imageToPattern
 * scale and light it, then measure the outcome. The size, the first row and the ink test come from
 * the same functions the scaling uses, so the figures describe the pattern that was made. countInk
 * comes last because it reads the size and the pattern from the result.
 */
#include "core/pattern/PictureImport.h"

#include <algorithm>
#include <cmath>

namespace led {

namespace {

GreyImage croppedTo(const GreyImage& image, const PixelBox& box)
{
    GreyImage part(box.width, box.height);
    for (int y = 0; y < box.height; ++y) {
        for (int x = 0; x < box.width; ++x) part.set(x, y, image.at(box.x + x, box.y + y));
    }
    return part;
}

// The scaled cell that holds the centre of pixel along an axis of pixels
// pixels scaled to cells cells.
int cellOfPixel(int pixel, int pixels, int cells)
{
    // Adding 0.5 takes the pixel's middle. With 20 pixels to 7 cells, pixel 2 gives 2.5 · 7 / 20 =
    // 0.875, cell 0, and pixel 3 gives 1.225, cell 1.
    return static_cast<int>(std::floor((pixel + 0.5) * cells / pixels));
}

// Counts the ink pixels that land in the grid, and those in lit cells.
void countInk(const GreyImage& part, const ImageImportSettings& scaling, PictureImport& result)
{
    const int firstRow = firstRowInGrid(result.size.rows);
    for (int y = 0; y < part.height(); ++y) {
        const int row = firstRow + cellOfPixel(y, part.height(), result.size.rows);
        // Not a break: with more than 7 scaled rows the first ones lie above the grid and later
        // ones inside it.
        if (row < 0 || row >= kRowCount) continue;
        for (int x = 0; x < part.width(); ++x) {
            const int column = scaling.firstColumn + cellOfPixel(x, part.width(), result.size.columns);
            // Columns never decrease with x, so the rest of this pixel row lies beyond the edge
            // too.
            if (column >= kColumnCount) break;
            if (!isInkPixel(part.at(x, y), scaling.thresholdPercent, scaling.invert)) continue;
            ++result.inkPixels;
            if (result.pattern.isLit(cellAt(column, row))) ++result.litInkPixels;
        }
    }
}

} // namespace

std::optional<PixelBox> inkBox(const GreyImage& image, int thresholdPercent, bool invert)
{
    // These start outside the picture, so that the first ink pixel sets all four sides; right
    // stays -1 when there is none.
    int left = image.width();
    int top = image.height();
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!isInkPixel(image.at(x, y), thresholdPercent, invert)) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return std::nullopt;
    return PixelBox{left, top, right - left + 1, bottom - top + 1};
}

PictureImport importPicture(const GreyImage& image, const PictureImportSettings& settings)
{
    const ImageImportSettings& scaling = settings.scaling;
    PictureImport result;
    result.usedPart = {0, 0, image.width(), image.height()};
    if (!settings.keepMargins) {
        result.usedPart = inkBox(image, scaling.thresholdPercent, scaling.invert).value_or(result.usedPart);
    }
    // Keeps the cropped copy alive while part refers to it; a picture used whole is not copied.
    std::optional<GreyImage> croppedPart;
    if (result.usedPart != PixelBox{0, 0, image.width(), image.height()}) {
        croppedPart = croppedTo(image, result.usedPart);
    }
    const GreyImage& part = croppedPart ? *croppedPart : image;

    // This throws for settings out of range, so countInk can rely on a first column of at least 0
    // and test only the right edge.
    result.pattern = imageToPattern(part, scaling);
    result.size = fittedSize(part.width(), part.height(), scaling.fit);
    // A part 50 pixels high fitted to 7 rows gives 50 / 7, about 7.14.
    result.pixelsPerCell = scaling.fit == PictureFit::Height
                               ? static_cast<double>(part.height()) / result.size.rows
                               : static_cast<double>(part.width()) / result.size.columns;
    result.columnsBeyondGrid = std::max(0, scaling.firstColumn + result.size.columns - kColumnCount);
    result.rowsBeyondGrid = std::max(0, result.size.rows - kRowCount);
    countInk(part, scaling, result);
    return result;
}

} // namespace led

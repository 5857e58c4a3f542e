#include "core/pattern/ImageToPattern.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace led {

namespace {

constexpr double kFullScale = 255.0; // of GreyPixel's grey and alpha
constexpr double kPercent = 100.0;

// One source pixel along an axis and how much of it a cell covers (0 … 1].
struct Share {
    int pixel;
    double weight;
};

// For the cells [firstCell, endCell) of cells cells along an axis of pixels
// pixels, the pixels each covers: cell i spans [i·pixels/cells,
// (i+1)·pixels/cells). Only the cells asked for are listed, as a picture
// scaled up may have far more cells than the grid shows.
std::vector<std::vector<Share>> sharesAlong(int pixels, int cells, int firstCell, int endCell)
{
    std::vector<std::vector<Share>> shares;
    const double step = static_cast<double>(pixels) / cells;
    for (int cell = firstCell; cell < endCell; ++cell) {
        const double start = cell * step;
        const double end = cell + 1 == cells ? pixels : (cell + 1) * step;
        const int last = std::min(pixels - 1, static_cast<int>(std::ceil(end)) - 1);
        std::vector<Share>& covered = shares.emplace_back();
        for (int pixel = static_cast<int>(std::floor(start)); pixel <= last; ++pixel) {
            const double weight = std::min(end, pixel + 1.0) - std::max(start, static_cast<double>(pixel));
            if (weight > 0) covered.push_back({pixel, weight});
        }
    }
    return shares;
}

// How far a pixel is from the background, 0 … 255: its darkness (or, with
// invert, its lightness) scaled by its opacity, so that transparent pixels
// are background whatever their colour.
double inkOf(GreyPixel pixel, bool invert)
{
    const double darkness = invert ? pixel.grey : kFullScale - pixel.grey;
    return darkness * pixel.alpha / kFullScale;
}

// A cell lights when its brightness is below the threshold, that is when its
// ink exceeds what the threshold leaves: pure background never lights.
double inkNeeded(int thresholdPercent) { return (kPercent - thresholdPercent) * kFullScale / kPercent; }

double averageInk(const GreyImage& image, const std::vector<Share>& columns, const std::vector<Share>& rows,
                  bool invert)
{
    double ink = 0;
    double area = 0;
    for (const Share& row : rows) {
        for (const Share& column : columns) {
            const double weight = row.weight * column.weight;
            ink += weight * inkOf(image.at(column.pixel, row.pixel), invert);
            area += weight;
        }
    }
    return ink / area;
}

void checkSettings(const ImageImportSettings& settings)
{
    if (settings.thresholdPercent < 0 || settings.thresholdPercent > kMaxThresholdPercent) {
        throw std::invalid_argument("the threshold is a percentage from 0 to 100");
    }
    if (settings.firstColumn < 0 || settings.firstColumn >= kColumnCount) {
        throw std::invalid_argument("the first column lies outside the grid");
    }
}

// value rounded, at least one and at most what an int holds: a picture one
// pixel high and millions wide has that many columns at 7 rows.
int roundedCount(double value) { return static_cast<int>(std::clamp(std::round(value), 1.0, double{INT_MAX})); }

} // namespace

ScaledSize fittedSize(int width, int height, PictureFit fit)
{
    const double aspect = static_cast<double>(width) / height;
    if (fit == PictureFit::Height) return {roundedCount(aspect * kRowCount), kRowCount};
    return {kColumnCount, roundedCount(kColumnCount / aspect)};
}

int firstRowInGrid(int scaledRows) { return (kRowCount - scaledRows) / 2; }

bool isInkPixel(GreyPixel pixel, int thresholdPercent, bool invert)
{
    return inkOf(pixel, invert) > inkNeeded(thresholdPercent);
}

LedPattern imageToPattern(const GreyImage& image, const ImageImportSettings& settings)
{
    checkSettings(settings);
    const ScaledSize size = fittedSize(image.width(), image.height(), settings.fit);
    const int firstRow = firstRowInGrid(size.rows);
    const int shownColumns = std::min(size.columns, kColumnCount - settings.firstColumn);
    const int firstShownRow = std::max(0, -firstRow);
    const int endShownRow = std::min(size.rows, kRowCount - firstRow);
    const auto columnShares = sharesAlong(image.width(), size.columns, 0, shownColumns);
    const auto rowShares = sharesAlong(image.height(), size.rows, firstShownRow, endShownRow);
    const double needed = inkNeeded(settings.thresholdPercent);
    LedPattern pattern;
    for (int column = 0; column < shownColumns; ++column) {
        for (int row = firstShownRow; row < endShownRow; ++row) {
            const double ink = averageInk(image, columnShares[static_cast<std::size_t>(column)],
                                          rowShares[static_cast<std::size_t>(row - firstShownRow)], settings.invert);
            if (ink > needed) pattern.setLit(cellAt(settings.firstColumn + column, firstRow + row), true);
        }
    }
    return pattern;
}

} // namespace led

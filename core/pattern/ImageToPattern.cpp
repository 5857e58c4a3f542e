#include "core/pattern/ImageToPattern.h"

#include <algorithm>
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

// For each of cells cells along an axis of pixels pixels, the pixels it
// covers: cell i spans [i·pixels/cells, (i+1)·pixels/cells).
std::vector<std::vector<Share>> sharesAlong(int pixels, int cells)
{
    std::vector<std::vector<Share>> shares(static_cast<std::size_t>(cells));
    const double step = static_cast<double>(pixels) / cells;
    for (int cell = 0; cell < cells; ++cell) {
        const double start = cell * step;
        const double end = cell + 1 == cells ? pixels : (cell + 1) * step;
        const int last = std::min(pixels - 1, static_cast<int>(std::ceil(end)) - 1);
        for (int pixel = static_cast<int>(std::floor(start)); pixel <= last; ++pixel) {
            const double weight = std::min(end, pixel + 1.0) - std::max(start, static_cast<double>(pixel));
            if (weight > 0) shares[static_cast<std::size_t>(cell)].push_back({pixel, weight});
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

int roundedAtLeastOne(double value) { return std::max(1, static_cast<int>(std::lround(value))); }

} // namespace

ScaledSize scaledSizeOf(int width, int height)
{
    const double aspect = static_cast<double>(width) / height;
    if (aspect * kRowCount <= kColumnCount) return {roundedAtLeastOne(aspect * kRowCount), kRowCount};
    return {kColumnCount, std::min(kRowCount, roundedAtLeastOne(kColumnCount / aspect))};
}

LedPattern imageToPattern(const GreyImage& image, const ImageImportSettings& settings)
{
    checkSettings(settings);
    const ScaledSize size = scaledSizeOf(image.width(), image.height());
    const auto columnShares = sharesAlong(image.width(), size.columns);
    const auto rowShares = sharesAlong(image.height(), size.rows);
    // A cell lights when its brightness is below the threshold, that is when
    // its ink exceeds what the threshold leaves: pure background never lights.
    const double inkNeeded = (kPercent - settings.thresholdPercent) * kFullScale / kPercent;
    const int firstRow = (kRowCount - size.rows) / 2;
    LedPattern pattern;
    for (int column = 0; column < size.columns && settings.firstColumn + column < kColumnCount; ++column) {
        for (int row = 0; row < size.rows; ++row) {
            const double ink = averageInk(image, columnShares[static_cast<std::size_t>(column)],
                                          rowShares[static_cast<std::size_t>(row)], settings.invert);
            if (ink > inkNeeded) pattern.setLit(cellAt(settings.firstColumn + column, firstRow + row), true);
        }
    }
    return pattern;
}

} // namespace led

/*
 * Turns the losses recorded in a PictureImport into sentences. The three checks are independent
 * and run in a fixed order, columns, rows, then ink, so one picture can give several notes or an
 * empty list.
 */
#include "cli/PictureImportNotes.h"

#include "core/display/FigureText.h"

namespace led::cli {

namespace {

// Enough to tell 8.71 pixels a cell from 8.75.
constexpr int kScaleDecimals = 2;
// 64 bits wide, so that multiplying an ink count by it is not done in int.
constexpr std::int64_t kPercent = 100;

std::string scaleText(const PictureImport& result, const DecimalSeparator& separator)
{
    const std::string pixels = figureText(result.pixelsPerCell, kScaleDecimals, separator);
    // The printed text is compared, not the number, so that the word agrees with the rounded
    // figure the user sees.
    return std::to_string(result.size.columns) + " x " + std::to_string(result.size.rows) + " cells, " + pixels +
           (pixels == "1" ? " pixel" : " pixels") + " to a cell";
}

} // namespace

std::vector<std::string> pictureImportNotes(const PictureImport& result, const DecimalSeparator& separator)
{
    std::vector<std::string> notes;
    if (result.columnsBeyondGrid > 0) {
        notes.push_back("the picture is scaled to " + scaleText(result, separator) + "; the " +
                        std::to_string(result.columnsBeyondGrid) +
                        " columns past the grid's right edge are left out (--fit width fits them in)");
    }
    if (result.rowsBeyondGrid > 0) {
        notes.push_back("the picture is scaled to " + scaleText(result, separator) + "; " +
                        std::to_string(result.rowsBeyondGrid) +
                        " rows above and below the grid are left out (--fit height fits them in)");
    }
    if (result.mostInkLost()) {
        // Multiplied before dividing, as whole-number division drops the fraction: 30 lit of 80
        // gives 3000 / 80 = 37, while 30 / 80 first would give 0.
        notes.push_back("the picture is scaled to " + scaleText(result, separator) + ", and only " +
                        std::to_string(result.litInkPixels * kPercent / result.inkPixels) +
                        "% of its ink falls in cells that light, less than half: its strokes are too thin "
                        "at this size (a higher --threshold lights more)");
    }
    return notes;
}

} // namespace led::cli

/*
 * Models one pass of the code over the spinning display. The typed texts become a timing and a
 * radius; from these modelOf fills the model in a fixed order: ring distances, arcs, figures,
 * warnings. Each step reads what the earlier ones stored, so the order cannot be changed freely.
 * Pass carries the column time and the way the last column ends to both the arcs and the figures.
 * Magnitudes are used for times and rings, while the signs stay in the timing, the radius and the
 * column delay, where the warnings look for them.
 */
#include "core/display/DisplayModel.h"

#include "core/numbers/FigureText.h"
#include "core/display/TurnAngles.h"

#include "core/Errors.h"
#include "core/files/CodeFileLines.h"
#include "core/files/CodeFileText.h"
#include "core/numbers/NumberText.h"
#include "core/sentences/Catalogue.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace led {

namespace {

// The middle LED, the one the radius is measured to.
constexpr int kMiddleRow = kRowCount / 2;
constexpr double kMicrosecondsPerSecond = 1e6;
constexpr double kMicrosecondsPerMillisecond = 1e3;

// The turn a stretch of time takes. Zero stays zero even when the turn
// itself has underflowed to zero (an absurdly high speed).
double degreesOf(double microseconds, double turnMicroseconds)
{
    // For example, 250 microseconds of a 50000 microsecond turn are 1.8 degrees.
    return microseconds == 0 ? 0 : microseconds / turnMicroseconds * kFullTurnDegrees;
}

// How the code runs in time: the column delay and where the last column ends.
struct Pass {
    double columnMicroseconds = 0; // magnitude of the file's delay_us
    int closedColumns = 0;         // columns with a closing of their own
    int smearedColumn = 0;         // 1 ... 40, lit through the closing block; 0: none
    double microseconds = 0;       // the whole pass, closing block included
};

// Works from the last lit cell alone, so dark columns before it count as closed and take their
// time. With seven rows, a last cell of 14 gives two closed columns and no remainder. A last cell
// of 17 leaves a remainder of 3: column 3 is then either counted as a third closed column or
// recorded as the one the closing block ends.
Pass passOf(const LedPattern& pattern, std::int64_t columnDelay, LastColumn lastColumn)
{
    Pass pass;
    pass.columnMicroseconds = std::fabs(static_cast<double>(columnDelay));
    const int last = lastLitCell(pattern);
    pass.closedColumns = last / kRowCount;
    if (last % kRowCount != 0) {
        if (lastColumn == LastColumn::Closed) ++pass.closedColumns;
        else pass.smearedColumn = columnOfCell(last) + 1;
    }
    // The closing block is added in either case. Two closed columns of 100 microseconds make 200 +
    // 1421 + 5000 = 6621.
    pass.microseconds = pass.closedColumns * pass.columnMicroseconds + codefile::kClosingDelayMicroseconds +
                        codefile::kClosingPauseMilliseconds * kMicrosecondsPerMillisecond;
    return pass;
}

// The arc of a lit cell: from its column's start to its closing, or through
// the closing block's delay when its column has no closing.
LitArc arcOf(int cell, const Pass& pass, double turnMicroseconds, double radius, Rotation rotation)
{
    LitArc arc;
    arc.cell = cell;
    const int column = columnOfCell(cell);
    arc.startMicroseconds = column * pass.columnMicroseconds;
    // Columns count from 0 here, so with two closed columns 0 and 1 end by their own closing and
    // column 2 by the closing block.
    arc.endMicroseconds = column < pass.closedColumns ? arc.startMicroseconds + pass.columnMicroseconds
                                                      : arc.startMicroseconds + codefile::kClosingDelayMicroseconds;
    const double distance = rowDistanceMm(radius, rowOfCell(cell));
    arc.distanceMm = std::fabs(distance);
    // The sweep is capped at a full ring, but the start and end times are not, so an overlap can
    // still be measured from them.
    arc.sweepDegrees =
        std::min(degreesOf(arc.endMicroseconds - arc.startMicroseconds, turnMicroseconds), kFullTurnDegrees);
    // An LED past the axis draws on the opposite side: at radius 5 the bottom row lies at 5 - 9.6
    // = -4.6, so its ring is 4.6 and its start moves by half a turn.
    double start = degreesOf(arc.startMicroseconds, turnMicroseconds) + (distance < 0 ? kHalfTurnDegrees : 0);
    // Mirroring swaps the ends of the arc, and the stored start must be the end from which the
    // sweep runs clockwise. A start of 10 with a sweep of 5 becomes -15, that is 345, and covers
    // 345 to 350.
    if (rotation == Rotation::Anticlockwise) start = -(start + arc.sweepDegrees);
    arc.startDegrees = normalDegrees(start);
    return arc;
}

// Needs the timing, rings and arcs already in the model. The column delay is stored with its sign,
// while the angles and arc lengths come from its magnitude.
DisplayFigures figuresOf(const DisplayModel& model, const Pass& pass, std::int64_t columnDelay)
{
    DisplayFigures figures;
    const double turn = std::fabs(model.timing.revolutionTime) * kMicrosecondsPerSecond;
    figures.columnMicroseconds = columnDelay;
    figures.columnDegrees = degreesOf(pass.columnMicroseconds, turn);
    figures.columnsPerTurn = model.timing.pointCount;
    figures.turnsPerSecond = 1 / std::fabs(model.timing.revolutionTime);
    const double columnRadians = figures.columnDegrees * std::numbers::pi / kHalfTurnDegrees;
    figures.innerDotArcMm = model.ringMm[kRowCount - 1] * columnRadians;
    figures.outerDotArcMm = model.ringMm[0] * columnRadians;
    // With no lit cell this stays 0, and so does the image's share. Otherwise the share runs from
    // the pulse to the last switching off and may exceed 1.
    double litEnd = 0;
    for (const LitArc& arc : model.arcs) litEnd = std::max(litEnd, arc.endMicroseconds);
    figures.imageShare = degreesOf(litEnd, turn) / kFullTurnDegrees;
    figures.passMicroseconds = pass.microseconds;
    figures.turnMicroseconds = turn;
    figures.smearedColumn = pass.smearedColumn;
    return figures;
}

// The tests stand in the order of the enumerators, which DisplayModel promises for its warnings; a
// new test belongs at its enumerator's place.
std::vector<DisplayWarning> warningsOf(const DisplayModel& model)
{
    const DisplayFigures& figures = model.figures;
    std::vector<DisplayWarning> warnings;
    if (figures.imageShare > 1) warnings.push_back(DisplayWarning::ImageOverlaps);
    if (figures.passMicroseconds > figures.turnMicroseconds) warnings.push_back(DisplayWarning::PassLongerThanTurn);
    if (figures.columnMicroseconds == 0) warnings.push_back(DisplayWarning::ZeroColumnDelay);
    if (model.timing.revolutionTime < 0) warnings.push_back(DisplayWarning::NegativeSpeed);
    if (model.radiusMm < 0) warnings.push_back(DisplayWarning::NegativeRadius);
    if (figures.turnsPerSecond < kFlickerFreeTurnsPerSecond) warnings.push_back(DisplayWarning::Flicker);
    // The closing block ends an unclosed last column after its own delay:
    // later than the column's time it smears, sooner it cuts the column short.
    const double closingMicroseconds = codefile::kClosingDelayMicroseconds;
    const double columnMicroseconds = std::fabs(static_cast<double>(figures.columnMicroseconds));
    // A column time equal to the closing delay raises neither this warning nor the next, as the
    // column then ends on time.
    if (figures.smearedColumn != 0 && columnMicroseconds < closingMicroseconds) {
        warnings.push_back(DisplayWarning::LastColumnSmeared);
    }
    if (figures.smearedColumn != 0 && columnMicroseconds > closingMicroseconds) {
        warnings.push_back(DisplayWarning::LastColumnCutShort);
    }
    return warnings;
}

DisplayModel modelOf(const RotationTiming& timing, double radius, const LedPattern& pattern, Rotation rotation,
                     LastColumn lastColumn)
{
    DisplayModel model;
    model.timing = timing;
    model.radiusMm = radius;
    model.rotation = rotation;
    model.lastColumn = lastColumn;
    for (int row = 0; row < kRowCount; ++row) model.ringMm[row] = std::fabs(rowDistanceMm(model.radiusMm, row));

    const std::int64_t columnDelay = columnDelayMicroseconds(model.timing.pointPeriod);
    const Pass pass = passOf(pattern, columnDelay, lastColumn);
    const double turn = std::fabs(model.timing.revolutionTime) * kMicrosecondsPerSecond;
    for (int cell = 1; cell <= kCellCount; ++cell) {
        if (pattern.isLit(cell)) model.arcs.push_back(arcOf(cell, pass, turn, model.radiusMm, rotation));
    }
    model.figures = figuresOf(model, pass, columnDelay);
    model.warnings = warningsOf(model);
    return model;
}

} // namespace

void checkDrawableRadius(double radius)
{
    const double size = std::fabs(radius);
    // The finiteness test is needed for NaN, which compares false with both limits and would
    // otherwise pass.
    if (!std::isfinite(radius) || size < kSmallestDrawnRadius || size > kLargestDrawnRadius) {
        throw UndrawableRadius(sentence(SentenceKey::DiscUndrawableRadius, Language::English,
                                        {shortestText(kSmallestDrawnRadius), shortestText(kLargestDrawnRadius),
                                         shortestText(radius)}),
                               radius);
    }
}

double rowDistanceMm(double radiusMm, int row)
{
    // Rows count from the top, so the offset falls with the row: at radius 50 row 0 lies at 59.6,
    // row 3 at 50 and row 6 at 40.4.
    return radiusMm + (kMiddleRow - row) * static_cast<double>(kDotSpacingMm);
}

DisplayModel modelDisplay(std::string_view speedText, std::string_view radiusText, const LedPattern& pattern,
                          const DecimalSeparator& separator, Rotation rotation, LastColumn lastColumn)
{
    // Timing comes first so that its errors are reported ahead of an undrawable radius.
    const RotationTiming timing = computeTiming(speedText, radiusText, separator);
    const double radius = static_cast<double>(parseNumber(radiusText, separator));
    checkDrawableRadius(radius);
    return modelOf(timing, radius, pattern, rotation, lastColumn);
}

DisplayModel modelCodeRun(std::string_view speedText, std::string_view radiusText, const LedPattern& pattern,
                          const DecimalSeparator& separator, LastColumn lastColumn)
{
    const RotationTiming timing = computeTiming(speedText, radiusText, separator);
    const double radius = static_cast<double>(parseNumber(radiusText, separator));
    // The direction only changes where arcs start, which neither figures nor warnings read, so a
    // fixed one does no harm to them.
    return modelOf(timing, radius, pattern, Rotation::Clockwise, lastColumn);
}


} // namespace led

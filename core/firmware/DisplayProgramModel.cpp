/*
 * Works out what the display program would show without running it: checked settings become
 * figures for the turn and its columns, and each lit cell becomes an arc with its times and
 * angles. The order of steps matters, since the ring radii feed figuresOf, and its figures feed
 * the timing, the arcs and the warnings. Times count from the sensor pulse and scale with the size
 * of the speed, whatever its sign. The overload taking text parses its two numbers and then joins
 * the same path.
 */
#include "core/firmware/DisplayProgramModel.h"

#include "core/display/RotationTiming.h"
#include "core/display/TurnAngles.h"
#include "core/numbers/NumberText.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace led {

namespace {

constexpr double kMicrosecondsPerMinute = 60e6;
constexpr double kSecondsPerMinute = 60;

// The turn at the typed speed, by magnitude; none at no speed.
double turnMicroseconds(double rpm) { return rpm == 0 ? 0 : kMicrosecondsPerMinute / std::fabs(rpm); }

void checkSettings(const DisplaySettings& settings)
{
    // Comes before any figure is worked out from the radius; isfinite also turns away NaN, which
    // would pass the <= 0 test.
    if (!std::isfinite(settings.radiusMm) || settings.radiusMm <= 0)
        throw DisplayRefused(DisplayRefusal::BadRadius, {settings.radiusMm});
    checkDrawableRadius(settings.radiusMm);
    // Checked in the measured mode alone, because figuresOf puts 0 in place of the angle
    // otherwise. The negated range refuses NaN too; 0 is accepted, a full turn is not.
    if (settings.mode == DisplayMode::Measured &&
        !(settings.sensorAngleDegrees >= 0 && settings.sensorAngleDegrees < kFullTurnDegrees))
        throw DisplayRefused(DisplayRefusal::BadSensorAngle, {settings.sensorAngleDegrees});
}

// A lit cell's arc: its column's place in the pass, from the first column's
// angle on, one column's angle long.
LitArc arcOf(int cell, const DisplayFigures& figures, const DisplaySettings& settings)
{
    const int column = columnOfCell(cell);
    const bool reversed = settings.rotation == Rotation::Anticlockwise;
    // Anticlockwise, the last drawn column passes first: of 10 columns, column 9 takes place 0 and
    // column 0 takes place 9.
    const int place = reversed ? figures.drawnColumns - 1 - column : column;
    const double afterPulse = figures.sensorAngleDegrees + place * figures.columnDegrees;
    LitArc arc;
    arc.cell = cell;
    arc.startMicroseconds = afterPulse / kFullTurnDegrees * figures.turnMicroseconds;
    arc.endMicroseconds = (afterPulse + figures.columnDegrees) / kFullTurnDegrees * figures.turnMicroseconds;
    const double distance = rowDistanceMm(settings.radiusMm, rowOfCell(cell));
    arc.distanceMm = std::fabs(distance);
    arc.sweepDegrees = std::min(figures.columnDegrees, kFullTurnDegrees);
    // A negative distance means the row lies across the centre, so its light appears half a turn
    // away from the others.
    double start = afterPulse + (distance < 0 ? kHalfTurnDegrees : 0);
    // Mirroring swaps the arc's ends, so the old end becomes the new start: an arc from 30 to 35
    // degrees becomes one from -35 to -30.
    if (reversed) start = -(start + arc.sweepDegrees);
    arc.startDegrees = normalDegrees(start);
    return arc;
}

DisplayFigures figuresOf(const LedPattern& pattern, const DisplaySettings& settings,
                         const std::array<double, kRowCount>& ringMm)
{
    DisplayFigures f;
    const double share = columnShareOfTurn(settings.radiusMm);
    f.typedRpm = settings.typedRpm;
    f.turnMicroseconds = turnMicroseconds(settings.typedRpm);
    f.turnsPerSecond = std::fabs(settings.typedRpm) / kSecondsPerMinute;
    // Rounded to whole microseconds here, while the model's pointPeriod keeps the fraction.
    f.columnMicroseconds = std::llround(f.turnMicroseconds * share);
    f.columnDegrees = share * kFullTurnDegrees;
    f.columnsPerTurn = 1 / share;
    const double columnRadians = f.columnDegrees * std::numbers::pi / kHalfTurnDegrees;
    f.innerDotArcMm = ringMm[kRowCount - 1] * columnRadians;
    f.outerDotArcMm = ringMm[0] * columnRadians;
    f.drawnColumns = displayColumnCount(pattern);
    f.drawingDegrees = f.drawnColumns * f.columnDegrees;
    f.sensorAngleDegrees = settings.mode == DisplayMode::Measured ? settings.sensorAngleDegrees : 0;
    // The share counts what the drawing lights; the pass runs from the
    // pulse, through the dark sensor angle, to the last column's end.
    f.imageShare = f.drawingDegrees / kFullTurnDegrees;
    // At 1000 rpm a turn takes 60000 microseconds, so a sensor angle of 90 degrees and a drawing
    // of 180 give a pass of 45000.
    f.passMicroseconds = (f.sensorAngleDegrees + f.drawingDegrees) / kFullTurnDegrees * f.turnMicroseconds;
    f.slowestRpm = kSlowestShownRpm;
    f.fastestRpm = fastestShownRpm(settings.radiusMm, settings.clockHz);
    f.shortestColumnMicroseconds = shortestColumnMicroseconds(settings.clockHz);
    return f;
}

std::vector<DisplayWarning> warningsOf(const DisplayFigures& f, DisplayMode mode)
{
    std::vector<DisplayWarning> warnings;
    if (f.turnsPerSecond < kFlickerFreeTurnsPerSecond) warnings.push_back(DisplayWarning::Flicker);
    const bool wider = f.drawingDegrees > kFullTurnDegrees;
    if (wider) warnings.push_back(DisplayWarning::ProgramWiderThanTurn);
    // Left out when the drawing alone exceeds a turn, so one cause does not give two warnings.
    if (!wider && f.sensorAngleDegrees + f.drawingDegrees > kFullTurnDegrees)
        warnings.push_back(DisplayWarning::ProgramPastFullTurn);
    if (!(f.typedRpm >= f.slowestRpm && f.typedRpm <= f.fastestRpm))
        warnings.push_back(DisplayWarning::ProgramSpeedOutsideRange);
    if (mode == DisplayMode::Measured && f.fastestRpm < kFastestRequiredRpm)
        warnings.push_back(DisplayWarning::ProgramFastestBelowRequired);
    return warnings;
}

} // namespace

DisplayModel modelDisplayProgram(const LedPattern& pattern, const DisplaySettings& settings)
{
    checkSettings(settings);
    DisplayModel model;
    model.radiusMm = settings.radiusMm;
    model.rotation = settings.rotation;
    model.lastColumn = LastColumn::Closed;
    for (int row = 0; row < kRowCount; ++row) model.ringMm[row] = std::fabs(rowDistanceMm(model.radiusMm, row));
    model.figures = figuresOf(pattern, settings, model.ringMm);
    const DisplayFigures& f = model.figures;
    // Keeps the sign of the speed, unlike turnMicroseconds: -600 rpm gives -0.1 s here and 100000
    // microseconds there. Zero is caught to avoid dividing by it.
    model.timing.revolutionTime = settings.typedRpm == 0 ? 0 : kSecondsPerMinute / settings.typedRpm;
    model.timing.circumference = f.columnsPerTurn * static_cast<double>(kDotSpacingMm);
    model.timing.pointCount = f.columnsPerTurn;
    model.timing.pointPeriod = f.turnMicroseconds * columnShareOfTurn(settings.radiusMm);
    for (int cell = 1; cell <= kCellCount; ++cell) {
        if (pattern.isLit(cell)) model.arcs.push_back(arcOf(cell, f, settings));
    }
    model.warnings = warningsOf(f, settings.mode);
    return model;
}

DisplayModel modelDisplayProgram(std::string_view speedText, std::string_view radiusText, const LedPattern& pattern,
                                 const DecimalSeparator& separator, DisplaySettings settings)
{
    // The result is dropped; the call is made first so that whatever it throws for these texts
    // comes before the checks on the settings.
    computeTiming(speedText, radiusText, separator);
    settings.typedRpm = static_cast<double>(parseNumber(speedText, separator));
    settings.radiusMm = static_cast<double>(parseNumber(radiusText, separator));
    return modelDisplayProgram(pattern, settings);
}

} // namespace led

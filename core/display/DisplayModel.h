#pragma once
// What the spinning display shows when the code file runs: the arcs its LEDs
// sweep, the figures a builder checks, and what would spoil the image.
//
// The display's index sensor starts the code at twelve o'clock once a turn.
// The code then lights the cells of one column after the other, each column
// for its closing's delay_us (the truncated point period), so a lit LED sweeps
// from the start of its column to the column's closing. The column of the
// last lit cell is closed only when that cell is the bottom one of its
// column; otherwise its LEDs stay lit through the closing block's
// delay_us(1421). Then everything is dark through delay_ms(5) and until the
// next turn's index pulse. The time the statements themselves take is left
// out: it is far below a microsecond a line on the display's controller.
//
// The LEDs stand a dot spacing (3.2 mm) apart along the bar, the middle one
// (row 3) at the radius and the top row outermost. A radius below 9.6 mm puts
// the lower rows past the axis, so they draw on the far side of the disc, as
// on the real bar. Times are taken by magnitude, so a negative speed or
// radius is drawn as its positive counterpart (with the bar past the axis for
// a negative radius) and reported with a warning.

#include "core/display/RotationTiming.h"
#include "core/Errors.h"
#include "core/display/DiscChoices.h"
#include "core/numbers/DecimalSeparator.h"
#include "core/pattern/LedPattern.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace led {

// The radii (mm, magnitude) for which the display is modelled. Below the
// lower one a column spans many turns and the picture means nothing; above
// the upper one the dots vanish on the disc and outgrow the precision of
// picture viewers. Real displays lie far inside both.
inline constexpr double kSmallestDrawnRadius = 0.01;
inline constexpr double kLargestDrawnRadius = 10000;

// A radius outside those limits (or not finite). The message is the command
// line's; the window words its own from radius.
class UndrawableRadius : public Exception {
public:
    UndrawableRadius(const std::string& message, double radius) : Exception(message), radius_(radius) {}
    double radius() const { return radius_; }

private:
    double radius_;
};

// Fewer turns a second than this and the eye sees the image flicker.
inline constexpr double kFlickerFreeTurnsPerSecond = 20;
// The range a sensor-timed display is expected to cover: a display program
// whose chip and radius show less gets a warning
// (DisplayWarning::ProgramFastestBelowRequired).
inline constexpr double kSlowestRequiredRpm = 300;
inline constexpr double kFastestRequiredRpm = 6000;

// The stretch of the circle one LED is lit for one cell.
struct LitArc {
    int cell = 0;             // 1 ... 280
    double distanceMm = 0;    // from the axis to the LED's ring, never negative
    double startDegrees = 0;  // clockwise from twelve o'clock, 0 <= start < 360
    double sweepDegrees = 0;  // clockwise from the start, 0 ... 360 (360: the whole ring)
    double startMicroseconds = 0; // since the index pulse: switched on
    double endMicroseconds = 0;   // switched off
};

enum class DisplayWarning {
    ImageOverlaps,      // the lit arcs reach past a full turn onto the image's start
    PassLongerThanTurn, // one pass of the code outlasts a turn
    ZeroColumnDelay,    // the columns wait delay_us(0): they collapse onto each other
    NegativeSpeed,      // written as given, but drawn as the positive speed
    NegativeRadius,     // written as given, but the bar lies past the axis
    Flicker,            // fewer than kFlickerFreeTurnsPerSecond turns a second
    LastColumnSmeared,  // the last lit column stays lit through the closing block's longer delay
    LastColumnCutShort, // the closing block's shorter delay ends the last lit column before its time
    // The display program's (core/firmware/DisplayProgramModel.h): what it refuses or keeps dark.
    ProgramWiderThanTurn,        // the drawing's columns take more than a turn
    ProgramPastFullTurn,         // the sensor angle and the drawing's width pass a turn
    ProgramSpeedOutsideRange,    // the typed speed lies outside the speeds the program shows
    ProgramFastestBelowRequired, // the shortest column keeps the measured mode below kFastestRequiredRpm
};

struct DisplayFigures {
    std::int64_t columnMicroseconds = 0; // the column closings' delay_us, as the file has it
    double columnDegrees = 0;            // the turn one column takes
    double columnsPerTurn = 0;           // pointCount: the columns that fit around the circle
    double turnsPerSecond = 0;
    double innerDotArcMm = 0;            // arc of one column on the bottom (innermost) LED's ring
    double outerDotArcMm = 0;            // the same on the top (outermost) LED's ring
    double imageShare = 0;               // of the circle, from the first LED on to the last off; above 1 it overlaps
                                         // (the display program's: its drawing, without the sensor angle before it)
    double passMicroseconds = 0;         // one pass of the code, closing block included
                                         // (the display program's: from the pulse to the last column's end)
    double turnMicroseconds = 0;
    int smearedColumn = 0;               // 1 ... 40: the column ended by the closing block, not its own; 0: none
    // The display program's alone (core/firmware/DisplayProgramModel.h); 0 for the code file.
    int drawnColumns = 0;                // the columns the program draws
    double drawingDegrees = 0;           // the turn they take
    double sensorAngleDegrees = 0;       // from the pulse to the first column
    double typedRpm = 0;                 // the speed the times are given at
    double slowestRpm = 0;               // the speeds the program shows at this radius and clock
    double fastestRpm = 0;
    double shortestColumnMicroseconds = 0; // at the chip's clock
};

struct DisplayModel {
    RotationTiming timing;
    double radiusMm = 0; // as typed
    Rotation rotation = Rotation::Clockwise;
    LastColumn lastColumn = LastColumn::LitThroughClosingBlock;
    std::array<double, kRowCount> ringMm{}; // distance of each row's LED from the axis, top row first
    std::vector<LitArc> arcs;               // in cell order
    DisplayFigures figures;
    std::vector<DisplayWarning> warnings;   // in the order of DisplayWarning
};

// Works out the timing as the Generate command does (so with its errors, in
// its order) and the display from it. Throws led::Exception as computeTiming
// does, EInvalidOp when the column delay does not fit the code file's number,
// and UndrawableRadius when the radius lies outside the drawn range.
DisplayModel modelDisplay(std::string_view speedText, std::string_view radiusText, const LedPattern& pattern,
                          const DecimalSeparator& separator, Rotation rotation = Rotation::Clockwise,
                          LastColumn lastColumn = LastColumn::LitThroughClosingBlock);

// The same for any radius the command accepts, for the warnings that go with
// written code: the figures and warnings hold, while the arcs of a radius
// outside the drawn range are not meant for a picture. Throws as
// modelDisplay does, UndrawableRadius aside.
DisplayModel modelCodeRun(std::string_view speedText, std::string_view radiusText, const LedPattern& pattern,
                          const DecimalSeparator& separator, LastColumn lastColumn = LastColumn::LitThroughClosingBlock);

// Throws UndrawableRadius when radius (mm) lies outside the drawn range.
void checkDrawableRadius(double radius);

// Signed distance from the axis of row's LED: negative past the axis.
double rowDistanceMm(double radiusMm, int row);

} // namespace led

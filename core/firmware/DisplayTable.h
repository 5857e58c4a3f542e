#pragma once
// The display program's table (firmware/display/display_table.h) built from
// a drawing and its settings, and the limits that the chip sets: what it
// cannot draw is refused with a sentence naming the limit.
//
// The seed's geometry fixes the column's angle whatever the speed: a column
// spans a dot spacing (3.2 mm) at the radius, so a turn holds
// radius × 6.28 / 3.2 columns (RotationTiming's pointCount), and a column
// takes 360° over that.

#include "core/Errors.h"
#include "core/display/DiscChoices.h"
#include "core/firmware/FirmwareOptions.h"
#include "core/pattern/LedPattern.h"
#include "core/sentences/Language.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace led {

enum class DisplayMode {
    Measured,   // the index sensor on PD2 times every turn
    TypedSpeed, // no sensor: one pass a turn at the typed speed
};

struct DisplaySettings {
    const ChipChoice* chip = &defaultChip();
    std::uint32_t clockHz = clocks()[0].hz;
    DisplayMode mode = DisplayMode::Measured;
    double typedRpm = 0;           // rpm: the speed the drawing is meant for; the typed-speed mode's turn
    double radiusMm = 0;           // to the middle LED
    double sensorAngleDegrees = 0; // measured mode: the picture starts this far after the pulse
    Rotation rotation = Rotation::Clockwise; // anticlockwise: the columns in reverse order
};

// The speeds the measured mode shows: outside them the LEDs stay dark. They
// take in 300 to 6000 rpm, what fans, disk and hobby motors turn at, with a
// margin each way; a turn outside them is a sensor or motor fault. Columns
// shorter than the chip's shortest (DISPLAY_SHORTEST_COLUMN_CYCLES) lower the
// fastest (fastestShownRpm). Both modes refuse a typed speed they cannot show.
inline constexpr double kSlowestShownRpm = 240;
inline constexpr double kFastestShownRpm = 7200;
// Below the slowest speed shown (a bar turned by hand, or the first pulse
// after power-up or a stop), each index pulse blinks row 1 this long, so that
// the sensor can be checked by hand: long enough to see, short enough to end
// before the next pulse of a hand's turn.
inline constexpr double kSensorBlinkMilliseconds = 30;

enum class DisplayRefusal {
    NoImage,         // the build made no image for the chip
    BadRadius,       // radius not a positive finite number
    BadSensorAngle,  // not within 0 ... 360°
    SensorAngleTooSmall, // above 0 but shorter, at the fastest turn, than the program needs after a pulse
    BadSpeed,        // typed speed (either mode) outside kSlowestShownRpm ... kFastestShownRpm
    WiderThanTurn,   // the drawing's columns take more than 360°
    PastFullTurn,    // sensor angle plus the drawing's width past 360°
    ColumnTooShort,  // at the typed speed a column is shorter than the program's interrupts need
};

// Figures the refusal's sentence quotes (degrees, µs, rpm, as the refusal
// needs); what() is the English sentence.
class DisplayRefused : public Exception {
public:
    DisplayRefused(DisplayRefusal refusal, std::vector<double> figures);
    DisplayRefusal refusal() const { return refusal_; }
    const std::vector<double>& figures() const { return figures_; }

private:
    DisplayRefusal refusal_;
    std::vector<double> figures_;
};

// The sentence of a refusal, naming the limit (the sentence catalogue's).
std::string displayRefusalText(const DisplayRefused& refused, Language language);

// The columns the program draws: up to the last lit one, at least one.
int displayColumnCount(const LedPattern& pattern);
// A column's share of a turn: 3.2 / (radius × 6.28).
double columnShareOfTurn(double radiusMm);
// The shortest column at clockHz, in µs.
double shortestColumnMicroseconds(std::uint32_t clockHz);
// The fastest turn the program shows at radiusMm and clockHz, in rpm:
// kFastestShownRpm, or slower where the shortest column limits it.
double fastestShownRpm(double radiusMm, std::uint32_t clockHz);

using DisplayTableBytes = std::array<std::uint8_t, 128>;

// Throws DisplayRefused.
DisplayTableBytes displayTable(const LedPattern& pattern, const DisplaySettings& settings);

} // namespace led

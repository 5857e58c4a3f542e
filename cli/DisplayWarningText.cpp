/*
 * Words one display warning as an English sentence, filling in figures the model already holds. It
 * does not check that the warning applies to the model; the caller picks it. Numbers go through
 * one local helper, so they share the given decimal separator.
 */
#include "cli/DisplayWarningText.h"

#include "core/display/FigureText.h"

namespace led::cli {

namespace {

// Shares are held as fractions of a turn: 1.25 is reported as 125%.
constexpr double kPercent = 100;
constexpr double kMicrosecondsPerMillisecond = 1000;

} // namespace

std::string warningText(DisplayWarning warning, const DisplayModel& model, const DecimalSeparator& separator)
{
    const DisplayFigures& f = model.figures;
    const auto number = [&](double value, int decimals) { return figureText(value, decimals, separator); };
    switch (warning) {
    case DisplayWarning::ImageOverlaps:
        return "Only " + number(f.columnsPerTurn, 2) + " columns fit in a turn and the image takes " +
               number(f.imageShare * kPercent, 1) + "% of it, so it overlaps itself.";
    // Both times are converted from microseconds and shown to three decimals, so a difference of
    // one microsecond stays visible: 41667 becomes 41.667 ms.
    case DisplayWarning::PassLongerThanTurn:
        return "One pass of the code takes " + number(f.passMicroseconds / kMicrosecondsPerMillisecond, 3) +
               " ms, longer than a turn (" + number(f.turnMicroseconds / kMicrosecondsPerMillisecond, 3) +
               " ms), so the display misses index pulses and the image jumps.";
    case DisplayWarning::ZeroColumnDelay:
        return "Each column is shown for 0 us (delay_us(0)), so the columns fall on one another.";
    case DisplayWarning::NegativeSpeed:
        return "The speed is negative: the code is written with it as given, but the display cannot show it; "
               "the picture shows the positive speed.";
    case DisplayWarning::NegativeRadius:
        return "The radius is negative: the code is written with it as given, but the display cannot show it; "
               "the picture puts the bar past the axis.";
    // The limit is printed from the constant, so the sentence follows a change of its value.
    case DisplayWarning::Flicker:
        return "Only " + number(f.turnsPerSecond, 2) + " turns a second, fewer than " +
               number(kFlickerFreeTurnsPerSecond, 0) + ": the image flickers.";
    }
    // Reached only by a value without a case above, which yields an empty text.
    return {};
}

} // namespace led::cli

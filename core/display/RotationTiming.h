#pragma once
// The timing of the spinning LED bar, worked out from the speed and the
// radius the user typed.

#include "core/numbers/DecimalSeparator.h"
#include "core/numbers/Extended.h"

#include <string_view>

namespace led {

// Spacing in mm of neighbouring dots along the circle, and of neighbouring
// LEDs along the bar: the display's dot pitch. As a quotient of integers it
// is the nearest extended value of 3.2 on every host, whichever type
// Extended is.
inline const Extended kDotSpacingMm = Extended{32} / 10;

// The quantities of one run. Each is held as a double; the arithmetic that
// produces it runs in extended precision and is rounded to double once.
struct RotationTiming {
    double revolutionTime = 0; // s: one revolution, 60 / speed
    double circumference = 0;  // mm: circle of the middle LED, radius * 6.28
    double pointCount = 0;     // dot columns around it, circumference / 3.2 (not rounded)
    double pointPeriod = 0;    // us: time each column is lit, revolutionTime / pointCount * 1e6
};

// Parses the speed (revolutions per minute), works out revolutionTime,
// parses the radius (mm to the middle LED), then works out the rest, in that
// order; the first failure ends it:
//   EConvertError  a text is not a number (speed first, so a bad speed hides a bad radius)
//   EZeroDivide    speed or radius is zero
//   EOverflow      a quantity lies beyond the range of a double
//   EInvalidOp     zero divided by zero (revolutionTime underflowed and radius zero)
// Underflow is silent: a result too small for a double becomes subnormal or zero.
RotationTiming computeTiming(std::string_view speedText, std::string_view radiusText,
                             const DecimalSeparator& separator);

} // namespace led

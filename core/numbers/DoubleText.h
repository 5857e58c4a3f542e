#pragma once
// A double written out in decimal with "." as the point, exactly as the C++
// standard's std::to_chars writes it, but worked out with integers here, so
// that every standard library we build with (some lack the floating-point
// std::to_chars) gives the same text.

#include <string>

namespace led {

// value rounded to decimals places (0 to 19), to nearest with ties to even on
// the exact binary value, in fixed notation: what std::to_chars with
// std::chars_format::fixed and that precision writes ("-0.00" for -0.0001 to
// two places). value must be finite.
std::string fixedDoubleText(double value, int decimals);

// The shortest text that reads back as value (the closest such text when
// there are several), in fixed or scientific notation, whichever is shorter,
// fixed on a tie: what std::to_chars without a format writes ("0.01",
// "1e+100", "inf", "nan").
std::string shortestDoubleText(double value);

} // namespace led

#pragma once
// A figure as the user reads it in a sentence (the display model's, a
// picture's scale, a firmware refusal's limit): a fixed number of decimals,
// trailing zeros dropped, the front end's decimal separator.

#include "core/numbers/DecimalSeparator.h"

#include <string>

namespace led {

// value rounded to decimals places: figureText(3.6630, 3) is "3.663",
// figureText(25, 2) is "25", figureText(-0.0001, 2) is "0". Infinity and NaN,
// which a model of absurd numbers can hold, are written "∞", "-∞" and "?".
std::string figureText(double value, int decimals, const DecimalSeparator& separator);

// The shortest text that reads back as value, with "." as separator, for
// messages and help: shortestText(0.01) is "0.01", shortestText(1e100) "1e+100".
std::string shortestText(double value);

} // namespace led

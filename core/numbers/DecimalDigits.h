#pragma once
// The exact decimal digits of an extended value, rounded to a given number of
// significant digits, worked out with big integers so they depend on no C
// library.

#include "core/numbers/Extended.h"

#include <string>

namespace led {

// value = 0.digits x 10^exponent, with no leading zero in digits.
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
};

// The first count (1 to 19) significant digits of the positive finite value
// significand * 2^exponent, rounded to nearest, ties to even.
DecimalDigits roundedDecimalDigits(ExtendedParts magnitude, int count);

} // namespace led

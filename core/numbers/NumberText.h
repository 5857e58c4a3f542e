#pragma once
// Numbers as the user types them and as the program shows and writes them.
//
// parseNumber reads, left to right: spaces (code 32 only), an optional sign,
// digits with at most one decimal separator (at least one digit or the
// separator), an optional exponent "E"/"e" with optional sign and digits, and
// trailing spaces. Nothing else is allowed: no tabs, thousands separators,
// hexadecimal, "inf" or "nan".
//
// formatNumber writes the general format with 15 significant digits: fixed
// notation for 1E-4 <= |value| < 1E15 (after rounding), otherwise scientific
// notation such as 1E-5 or 1.5E20; no "+" in exponents, no trailing zeros.

#include "core/numbers/DecimalSeparator.h"
#include "core/numbers/Extended.h"

#include <string>
#include <string_view>

namespace led {

// The value of text in extended precision. Throws EConvertError with the
// text as typed when it is not a number or its value overflows.
Extended parseNumber(std::string_view text, const DecimalSeparator& separator);

// The text of value. Never fails; infinities and NaN, which the program never
// shows, are written "INF", "-INF" and "NAN".
std::string formatNumber(Extended value, const DecimalSeparator& separator);

} // namespace led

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
//
// Precision. Both work in the extended type (Extended.h: the x87 format, the
// same bits on every host) and depend on nothing outside the program, so
// every host reads and shows the same.
//   - parseNumber accumulates the digits one by one, each step rounding
//     ten times the running value plus the digit to extended, then multiplies
//     by 10^n or divides by 10^n (n = exponent less the digits after the
//     separator), rounding once more. So the value read is not always the
//     correctly rounded value of the text: a text of more than 19 digits, or
//     one scaled beyond 10^27, can come out a unit in the last place off it.
//     That is the rule the shown digits were made with; it is kept. The power
//     10^n itself is the correctly rounded one (PowersOfTen.h).
//   - Huge and tiny texts: exponent digits are taken only while the exponent
//     is below 500, so a longer exponent (1e5000) leaves a digit over and is
//     refused as malformed rather than read as an overflow. A text is refused
//     when its running value, its power of ten or its result overflows the
//     extended range (about 1.19E4932): 1e4999, a run of 5000 digits, and also
//     any text that needs 10^n with n beyond 4932 to scale it, such as 1e-4940
//     or 0. followed by 5000 zeros and a 1, although a subnormal could hold
//     some of them; the power itself cannot be held. Results below the range
//     are not refused: they become subnormal or zero.
//   - formatNumber first rounds the exact value to 18 significant digits, to
//     nearest with ties to even: about all a 64-bit significand carries
//     (2^64 is about 1.8E19). It then rounds those half up to the 15 shown,
//     15 digits being what any double keeps through a round trip from text.
//     The two roundings are how the numbers have always been shown; they
//     differ from rounding once only when the digits after the 15th are
//     4999... and the first step carries them to 5000: 1.2345678901234449999
//     is shown as 1.23456789012345.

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

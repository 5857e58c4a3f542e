#pragma once
// Powers of ten in the extended format, each the correctly rounded value (to
// nearest, ties to even) of the exact power. They are worked out with exact
// integer arithmetic rather than taken from the C library's powl, which is
// not correctly rounded and differs between libraries and hosts, so a text is
// read to the same bits everywhere.

#include "core/numbers/Extended.h"

namespace led {

// The largest power of ten below the extended format's largest finite value
// (about 1.19E4932).
inline constexpr int kLargestFinitePowerOfTen = 4932;

// 10^exponent rounded to the extended format, as significand * 2^exponent,
// for 0 <= exponent <= kLargestFinitePowerOfTen.
ExtendedParts roundedPowerOfTen(int exponent);

// 10^exponent as an Extended for exponent >= 0: infinity beyond
// kLargestFinitePowerOfTen.
Extended powerOfTen(long long exponent);

} // namespace led

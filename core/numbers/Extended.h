#pragma once
// The extended-precision type in which numbers are read and the timing is
// worked out. On x86 with GCC or Clang, long double is the x87 80-bit format
// with a 64-bit significand, which the displayed digits are tuned to. Where
// long double is narrower (it is plain double on some hosts), everything
// still works, but the last digit shown may differ.

#include <limits>

namespace led {

using Extended = long double;

// True when Extended has the 64-bit significand the results are tuned to.
inline constexpr bool kExtendedIsX87 = std::numeric_limits<Extended>::digits == 64;

} // namespace led

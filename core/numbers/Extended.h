#pragma once
// The extended-precision type in which numbers are read and the timing is
// worked out: the x87 80-bit format, with a 64-bit significand, a 15-bit
// exponent and rounding to nearest even after every operation. It is the
// hardware's long double where that is the x87 format (x86 with GCC or Clang)
// and SoftExtended, the same format in software, everywhere else, so every host
// gives the same bits, digits and files. Building with LEDCODEGEN_SOFT_EXTENDED
// defined (the CMake option of the same name) takes the software type on x86
// too, which is how its use on other hosts is tested here.
//
// The core reaches the type only through its arithmetic, its comparisons,
// conversions from integers and doubles, static_cast<double> and the helpers
// below, which exist for both types.

#include "core/numbers/SoftExtended.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
#define LEDCODEGEN_LONG_DOUBLE_IS_X87 1
#else
#define LEDCODEGEN_LONG_DOUBLE_IS_X87 0
#endif

namespace led {

// True when long double is the x87 format, so the hardware can do the work.
inline constexpr bool kLongDoubleIsX87 = LEDCODEGEN_LONG_DOUBLE_IS_X87 != 0;

#if LEDCODEGEN_LONG_DOUBLE_IS_X87 && !defined(LEDCODEGEN_SOFT_EXTENDED)
using Extended = long double;
#else
using Extended = SoftExtended;
#endif

// True when Extended is the hardware's long double.
inline constexpr bool kExtendedIsHardware = !std::is_same_v<Extended, SoftExtended>;

inline bool isNaN(long double x) { return std::isnan(x); }
inline bool isInfinite(long double x) { return std::isinf(x); }
inline bool isNegative(long double x) { return std::signbit(x); }
inline long double absolute(long double x) { return std::fabs(x); }

// A finite value as significand * 2^exponent (the significand of a subnormal
// or zero has its integer bit clear), in the x87 encoding.
struct ExtendedParts {
    std::uint64_t significand = 0;
    int exponent = 0;
};

inline ExtendedParts partsOf(SoftExtended finite) { return {finite.significand(), finite.unitExponent()}; }

// The positive value significand * 2^exponent rounded to Extended.
template <typename Number>
Number extendedFromParts(std::uint64_t significand, int exponent);

template <>
inline SoftExtended extendedFromParts<SoftExtended>(std::uint64_t significand, int exponent)
{
    return softExtendedFromParts(false, significand, exponent);
}

#if LEDCODEGEN_LONG_DOUBLE_IS_X87
inline ExtendedParts partsOf(long double finite) { return partsOf(SoftExtended(finite)); }

// The hardware's value with the bits of x: in memory eight bytes of
// significand, then sign and exponent.
inline long double hardwareExtended(SoftExtended x)
{
    long double value = 0;
    const std::uint64_t bits = x.significand();
    const std::uint16_t signExponent = x.signExponent();
    std::memcpy(&value, &bits, sizeof bits);
    std::memcpy(reinterpret_cast<unsigned char*>(&value) + sizeof bits, &signExponent, sizeof signExponent);
    return value;
}

template <>
inline long double extendedFromParts<long double>(std::uint64_t significand, int exponent)
{
    // The software type rounds; its bits are the hardware's.
    return hardwareExtended(softExtendedFromParts(false, significand, exponent));
}
#endif

} // namespace led

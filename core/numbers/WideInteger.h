#pragma once
// The 128-bit unsigned integer that GCC and Clang offer on 64-bit hosts; the
// software extended type and the decimal digits work in it.

#include <bit>
#include <cstdint>

namespace led {

__extension__ typedef unsigned __int128 UInt128; // __extension__: not in ISO C++, but in every compiler we build with

// Number of significant bits of value (0 for 0).
constexpr int bitLength(UInt128 value)
{
    const auto high = static_cast<std::uint64_t>(value >> 64);
    if (high != 0) return 128 - std::countl_zero(high);
    return 64 - std::countl_zero(static_cast<std::uint64_t>(value));
}

// value shifted right by shift (> 0) bits, rounded to nearest, ties to even;
// sticky says that something nonzero lies below value's lowest bit. The
// result may have one bit more than value >> shift (a carry).
constexpr UInt128 shiftRightRoundingToNearestEven(UInt128 value, int shift, bool sticky)
{
    const UInt128 kept = shift >= 128 ? 0 : value >> shift;
    const int halfBit = shift - 1;
    const bool half = halfBit < 128 && ((value >> halfBit) & 1) != 0;
    const UInt128 belowHalf = halfBit >= 128 ? ~UInt128{0} : (UInt128{1} << halfBit) - 1;
    const bool rest = sticky || (value & belowHalf) != 0;
    const bool roundUp = half && (rest || (kept & 1) != 0);
    return kept + (roundUp ? 1 : 0);
}

} // namespace led

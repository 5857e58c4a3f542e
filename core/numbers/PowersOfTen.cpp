#include "core/numbers/PowersOfTen.h"

#include "core/numbers/BigUnsigned.h"

namespace led {

namespace {

// 10^n = 5^n * 2^n, and 5^n fits in 64 bits up to here, so those powers are
// exact without big integers.
constexpr int kLargestPowerOfFiveIn64Bits = 27;

constexpr int kSignificandBits = 64;

ExtendedParts exactSmallPowerOfTen(int exponent)
{
    std::uint64_t powerOfFive = 1;
    for (int i = 0; i < exponent; ++i) powerOfFive *= 5;
    return {powerOfFive, exponent};
}

} // namespace

ExtendedParts roundedPowerOfTen(int exponent)
{
    if (exponent <= kLargestPowerOfFiveIn64Bits) return exactSmallPowerOfTen(exponent);
    const BigUnsigned powerOfFive = BigUnsigned::powerOfFive(exponent);
    // Keep the top 64 bits of 5^n and round on the bits below them.
    const int dropped = powerOfFive.bitLength() - kSignificandBits;
    std::uint64_t significand = powerOfFive.bitsFrom(dropped);
    int unitExponent = exponent + dropped;
    const bool half = powerOfFive.bit(dropped - 1);
    const bool roundUp = half && (powerOfFive.anyBitBelow(dropped - 1) || (significand & 1) != 0);
    if (roundUp && ++significand == 0) { // carried out of the top bit
        significand = std::uint64_t{1} << (kSignificandBits - 1);
        ++unitExponent;
    }
    return {significand, unitExponent};
}

Extended powerOfTen(long long exponent)
{
    if (exponent > kLargestFinitePowerOfTen) {
        // Anything at least twice the largest finite value rounds to infinity.
        constexpr int kBeyondTheRange = SoftExtended::kMaxBiasedExponent - SoftExtended::kUnitExponentOffset;
        return extendedFromParts<Extended>(std::uint64_t{1} << (kSignificandBits - 1), kBeyondTheRange);
    }
    const auto [significand, unitExponent] = roundedPowerOfTen(static_cast<int>(exponent));
    return extendedFromParts<Extended>(significand, unitExponent);
}

} // namespace led

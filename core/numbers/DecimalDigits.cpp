#include "core/numbers/DecimalDigits.h"

#include "core/numbers/BigUnsigned.h"
#include "core/numbers/WideInteger.h"

#include <algorithm>
#include <optional>

namespace led {

namespace {

// log10(2) as a binary fraction (646456993 / 2^31), so close that the
// estimated decimal exponent is off by at most one anywhere in the range.
constexpr long long kLog10Of2Numerator = 646456993;
constexpr int kLog10Of2Shift = 31;

// The largest power of ten that fits in a 32-bit limb, to scale in few steps.
constexpr int kLimbPowerOfTenExponent = 9;
// The largest power of ten below 2^64.
constexpr int kWordPowerOfTenExponent = 19;

std::uint64_t powerOfTen64(int exponent)
{
    std::uint64_t power = 1;
    for (int i = 0; i < exponent; ++i) power *= 10;
    return power;
}

// About floor(log10(2^binaryExponent)).
int estimatedDecimalExponent(int binaryExponent)
{
    // An arithmetic shift rounds towards minus infinity for negative values too.
    return static_cast<int>((binaryExponent * kLog10Of2Numerator) >> kLog10Of2Shift);
}

struct ScaledQuotient {
    std::uint64_t truncated;
    bool roundUp; // rounding to nearest even goes up
};

// The same as scaledQuotient below for the values the program shows most,
// from about 0.01 to 1E19, where significand * 10^-power fits in 128 bits
// and 2^-exponent is a shift: no big integers needed.
std::optional<ScaledQuotient> narrowScaledQuotient(ExtendedParts magnitude, int power)
{
    const UInt128 numerator = UInt128{magnitude.significand} * powerOfTen64(-power);
    const int shift = -magnitude.exponent;
    const UInt128 truncated = numerator >> shift;
    if ((truncated >> 64) != 0) return std::nullopt;
    const UInt128 remainder = numerator & ((UInt128{1} << shift) - 1);
    const UInt128 half = UInt128{1} << (shift - 1);
    const bool roundUp = remainder > half || (remainder == half && (truncated & 1) != 0);
    return ScaledQuotient{static_cast<std::uint64_t>(truncated), roundUp};
}

// significand * 2^exponent / 10^power, or nothing when the quotient does not
// fit in 64 bits.
std::optional<ScaledQuotient> scaledQuotient(ExtendedParts magnitude, int power)
{
    if (power <= 0 && -power <= kWordPowerOfTenExponent && magnitude.exponent < 0 && magnitude.exponent > -128) {
        return narrowScaledQuotient(magnitude, power);
    }
    // The quotient as numerator / denominator of integers.
    BigUnsigned numerator(magnitude.significand);
    BigUnsigned denominator = power > 0 ? BigUnsigned::powerOfTen(power) : BigUnsigned(1);
    if (magnitude.exponent >= 0) numerator.shiftLeft(magnitude.exponent);
    else denominator.shiftLeft(-magnitude.exponent);
    for (int left = -power; left > 0; left -= kLimbPowerOfTenExponent) {
        numerator.multiplyBy(static_cast<std::uint32_t>(powerOfTen64(std::min(left, kLimbPowerOfTenExponent))));
    }

    BigUnsigned quotientLimit = denominator;
    if (numerator >= quotientLimit.shiftLeft(64)) return std::nullopt;
    const std::uint64_t truncated = divideSmallQuotient(numerator, denominator);
    const auto twiceRemainder = numerator.shiftLeft(1) <=> denominator;
    return ScaledQuotient{truncated, twiceRemainder > 0 || (twiceRemainder == 0 && (truncated & 1) != 0)};
}

} // namespace

DecimalDigits roundedDecimalDigits(ExtendedParts magnitude, int count)
{
    const int topBit = magnitude.exponent + bitLength(UInt128{magnitude.significand}) - 1;
    const std::uint64_t lowest = powerOfTen64(count - 1);
    const std::uint64_t limit = powerOfTen64(count);
    // Find the decimal exponent with 10^exponent <= value < 10^(exponent + 1),
    // so the quotient below has exactly count digits.
    int decimalExponent = estimatedDecimalExponent(topBit);
    std::optional<ScaledQuotient> scaled;
    for (;;) {
        scaled = scaledQuotient(magnitude, decimalExponent - (count - 1));
        if (!scaled || scaled->truncated >= limit) {
            ++decimalExponent;
        } else if (scaled->truncated < lowest) {
            --decimalExponent;
        } else {
            break;
        }
    }
    std::uint64_t digits = scaled->truncated + (scaled->roundUp ? 1 : 0);
    if (digits == limit) { // 99...9 and a half became a new leading digit
        digits = lowest;
        ++decimalExponent;
    }
    return {std::to_string(digits), decimalExponent + 1};
}

} // namespace led

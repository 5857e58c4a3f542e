#include "core/numbers/SoftExtended.h"

#include "core/numbers/WideInteger.h"

#include <bit>
#include <cfloat>
#include <cstring>
#include <utility>

namespace led {

namespace {

using X = SoftExtended;

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
// Set in a NaN's significand when it is quiet.
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
// The x87 "real indefinite": the NaN every invalid operation gives.
constexpr X kIndefinite = X::fromBits(X::kSignBit | X::kMaxBiasedExponent, kIntegerBit | kQuietBit);

// IEEE double layout.
constexpr int kDoubleFractionBits = 52;
constexpr int kDoubleMaxBiasedExponent = 0x7FF;
constexpr int kDoubleUnitExponentOffset = 1023 + kDoubleFractionBits;
constexpr std::uint64_t kDoubleFractionMask = (std::uint64_t{1} << kDoubleFractionBits) - 1;
constexpr std::uint64_t kDoubleQuietBit = std::uint64_t{1} << (kDoubleFractionBits - 1);
constexpr std::uint64_t kDoubleSignBit = std::uint64_t{1} << 63;

// The bits of a double and back; memcpy rather than std::bit_cast, which not
// every standard library we build with offers yet.
std::uint64_t bitsOfDouble(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

double doubleFromBits(std::uint64_t bits)
{
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::uint16_t signField(bool negative) { return negative ? X::kSignBit : 0; }

X signedZero(bool negative) { return X::fromBits(signField(negative), 0); }

X signedInfinity(bool negative)
{
    return X::fromBits(static_cast<std::uint16_t>(signField(negative) | X::kMaxBiasedExponent), kIntegerBit);
}

// A finite value as sign * significand * 2^unitExponent.
struct Unpacked {
    bool negative;
    std::uint64_t significand;
    int unitExponent;
};

Unpacked unpack(X x) { return {x.isNegative(), x.significand(), x.unitExponent()}; }

// The exact value (significand + something below its lowest bit when sticky)
// * 2^exponent, rounded once to the extended format.
X roundToExtended(bool negative, int exponent, UInt128 significand, bool sticky)
{
    if (significand == 0) return signedZero(negative);
    const int length = bitLength(significand);
    int biased = exponent + length - X::kSignificandBits + X::kUnitExponentOffset;
    int shift = length - X::kSignificandBits;
    if (biased < 1) { // below the normal range: the unit is fixed, precision is lost
        shift += 1 - biased;
        biased = 0;
    }
    UInt128 rounded = 0;
    if (shift <= 0) {
        // Exact (a sticky remainder lies below half a unit and rounds away).
        rounded = significand << -shift;
    } else {
        rounded = shiftRightRoundingToNearestEven(significand, shift, sticky);
    }
    if (rounded >> X::kSignificandBits) { // carried out of the significand
        rounded >>= 1;
        ++biased;
    }
    if (biased == 0 && (rounded & kIntegerBit)) biased = 1; // rounded up into the normal range
    if (biased >= X::kMaxBiasedExponent) return signedInfinity(negative);
    return X::fromBits(static_cast<std::uint16_t>(signField(negative) | biased),
                       static_cast<std::uint64_t>(rounded));
}

bool isSignaling(X x) { return x.isNaN() && (x.significand() & kQuietBit) == 0; }

X quieted(X x) { return X::fromBits(x.signExponent(), x.significand() | kQuietBit); }

// The NaN an operation with a NaN operand gives, by the x87 rules: a quiet NaN
// wins over a signalling one, otherwise the larger significand wins (the
// positive one when they are equal); the result is always quiet.
X propagatedNaN(X a, X b)
{
    if (!b.isNaN()) return quieted(a);
    if (!a.isNaN()) return quieted(b);
    if (isSignaling(a) != isSignaling(b)) return quieted(isSignaling(a) ? b : a);
    if (a.significand() != b.significand()) return quieted(a.significand() > b.significand() ? a : b);
    return quieted(a.signExponent() < b.signExponent() ? a : b);
}

// Sum of two finite nonzero values.
X addFinite(X a, X b)
{
    auto [aNegative, aSignificand, aExponent] = unpack(a);
    auto [bNegative, bSignificand, bExponent] = unpack(b);
    if (aExponent < bExponent || (aExponent == bExponent && aSignificand < bSignificand)) {
        std::swap(aNegative, bNegative);
        std::swap(aSignificand, bSignificand);
        std::swap(aExponent, bExponent);
    }
    // Both are lifted by 63 bits, so the larger never loses a bit and the sum
    // still fits in 128 bits; what the smaller loses when aligned only counts
    // as sticky, which is enough: a loss happens only when the exponents are
    // two or more apart, and then the result keeps at least 126 bits.
    constexpr int kGuardBits = 63;
    const UInt128 larger = UInt128{aSignificand} << kGuardBits;
    const UInt128 smallerLifted = UInt128{bSignificand} << kGuardBits;
    const int distance = aExponent - bExponent;
    const UInt128 smaller = distance >= 128 ? 0 : smallerLifted >> distance;
    const bool sticky = distance >= 128 || (smallerLifted & ((UInt128{1} << distance) - 1)) != 0;
    const int exponent = aExponent - kGuardBits;
    if (aNegative == bNegative) return roundToExtended(aNegative, exponent, larger + smaller, sticky);
    // larger - (smaller + a bit of sticky) = (larger - smaller - 1) + (something below one unit)
    const UInt128 difference = larger - smaller - (sticky ? 1 : 0);
    if (difference == 0 && !sticky) return signedZero(false); // exact cancellation gives +0
    return roundToExtended(aNegative, exponent, difference, sticky);
}

X add(X a, X b)
{
    if (a.isNaN() || b.isNaN()) return propagatedNaN(a, b);
    if (a.isInfinite()) return b.isInfinite() && b.isNegative() != a.isNegative() ? kIndefinite : a;
    if (b.isInfinite()) return b;
    if (a.isZero() && b.isZero()) return signedZero(a.isNegative() && b.isNegative());
    if (a.isZero()) return b;
    if (b.isZero()) return a;
    return addFinite(a, b);
}

// significand shifted left until its integer bit is set, with its exponent.
void normalize(std::uint64_t& significand, int& exponent)
{
    const int shift = std::countl_zero(significand);
    significand <<= shift;
    exponent -= shift;
}

} // namespace

SoftExtended::SoftExtended(double value)
{
    const auto bits = bitsOfDouble(value);
    const bool negative = (bits & kDoubleSignBit) != 0;
    const auto biased = static_cast<int>((bits >> kDoubleFractionBits) & kDoubleMaxBiasedExponent);
    const std::uint64_t fraction = bits & kDoubleFractionMask;
    if (biased == kDoubleMaxBiasedExponent) {
        // Loading a NaN quiets it, as the x87 load does.
        const std::uint64_t nanBits = fraction == 0 ? 0 : (fraction << 11) | kQuietBit;
        *this = fromBits(static_cast<std::uint16_t>(signField(negative) | kMaxBiasedExponent), kIntegerBit | nanBits);
    } else if (biased == 0) {
        *this = roundToExtended(negative, 1 - kDoubleUnitExponentOffset, fraction, false);
    } else {
        *this = roundToExtended(negative, biased - kDoubleUnitExponentOffset,
                                fraction | (std::uint64_t{1} << kDoubleFractionBits), false);
    }
}

SoftExtended::SoftExtended(long double value)
{
#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
    // The x87 format itself: eight bytes of significand, then sign and exponent.
    std::uint64_t significand = 0;
    std::uint16_t signExponent = 0;
    std::memcpy(&significand, &value, sizeof significand);
    std::memcpy(&signExponent, reinterpret_cast<const unsigned char*>(&value) + sizeof significand,
                sizeof signExponent);
    *this = fromBits(signExponent, significand);
#elif LDBL_MANT_DIG == 113 && LDBL_MAX_EXP == 16384
    // IEEE binary128: the same exponent range, 112 fraction bits to round to 63.
    constexpr int kFractionBits = 112;
    UInt128 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 127) != 0;
    const auto biased = static_cast<int>((bits >> kFractionBits) & kMaxBiasedExponent);
    const UInt128 fraction = bits & ((UInt128{1} << kFractionBits) - 1);
    if (biased == kMaxBiasedExponent) {
        const std::uint64_t nanBits =
            fraction == 0 ? 0 : static_cast<std::uint64_t>(fraction >> (kFractionBits - 63)) | kQuietBit;
        *this = fromBits(static_cast<std::uint16_t>(signField(negative) | kMaxBiasedExponent), kIntegerBit | nanBits);
    } else if (biased == 0) {
        *this = roundToExtended(negative, 1 - kExponentBias - kFractionBits, fraction, false);
    } else {
        *this = roundToExtended(negative, biased - kExponentBias - kFractionBits,
                                fraction | (UInt128{1} << kFractionBits), false);
    }
#elif LDBL_MANT_DIG == 53
    *this = SoftExtended(static_cast<double>(value));
#else
#error "long double has a format this program does not know"
#endif
}

SoftExtended::operator double() const
{
    const std::uint64_t sign = isNegative() ? kDoubleSignBit : 0;
    const std::uint64_t infinityBits = sign | (std::uint64_t{kDoubleMaxBiasedExponent} << kDoubleFractionBits);
    if (isNaN()) {
        return doubleFromBits(infinityBits | kDoubleQuietBit | ((significand_ >> 11) & kDoubleFractionMask));
    }
    if (isInfinite()) return doubleFromBits(infinityBits);
    if (significand_ == 0) return doubleFromBits(sign);

    const int exponent = unitExponent();
    const int length = bitLength(significand_);
    constexpr int kDoubleSignificandBits = kDoubleFractionBits + 1;
    int biased = exponent + length - kDoubleSignificandBits + kDoubleUnitExponentOffset;
    int shift = length - kDoubleSignificandBits;
    if (biased < 1) {
        shift += 1 - biased;
        biased = 0;
    }
    UInt128 rounded = shift <= 0 ? UInt128{significand_} << -shift
                                 : shiftRightRoundingToNearestEven(significand_, shift, false);
    if (rounded >> kDoubleSignificandBits) {
        rounded >>= 1;
        ++biased;
    }
    if (biased == 0 && (rounded >> kDoubleFractionBits) != 0) biased = 1;
    if (biased >= kDoubleMaxBiasedExponent) return doubleFromBits(infinityBits);
    return doubleFromBits(sign | (static_cast<std::uint64_t>(biased) << kDoubleFractionBits)
                                 | (static_cast<std::uint64_t>(rounded) & kDoubleFractionMask));
}

SoftExtended operator+(SoftExtended a, SoftExtended b) { return add(a, b); }

SoftExtended operator-(SoftExtended a, SoftExtended b)
{
    // A NaN keeps its sign: it is passed on before b is negated.
    if (a.isNaN() || b.isNaN()) return propagatedNaN(a, b);
    return add(a, -b);
}

SoftExtended operator*(SoftExtended a, SoftExtended b)
{
    if (a.isNaN() || b.isNaN()) return propagatedNaN(a, b);
    const bool negative = a.isNegative() != b.isNegative();
    if (a.isInfinite() || b.isInfinite()) {
        return a.isZero() || b.isZero() ? kIndefinite : signedInfinity(negative);
    }
    if (a.isZero() || b.isZero()) return signedZero(negative);
    const UInt128 product = UInt128{a.significand()} * b.significand();
    return roundToExtended(negative, a.unitExponent() + b.unitExponent(), product, false);
}

SoftExtended operator/(SoftExtended a, SoftExtended b)
{
    if (a.isNaN() || b.isNaN()) return propagatedNaN(a, b);
    const bool negative = a.isNegative() != b.isNegative();
    if (a.isInfinite()) return b.isInfinite() ? kIndefinite : signedInfinity(negative);
    if (b.isInfinite()) return signedZero(negative);
    if (b.isZero()) return a.isZero() ? kIndefinite : signedInfinity(negative);
    if (a.isZero()) return signedZero(negative);

    std::uint64_t dividend = a.significand();
    std::uint64_t divisor = b.significand();
    int dividendExponent = a.unitExponent();
    int divisorExponent = b.unitExponent();
    normalize(dividend, dividendExponent);
    normalize(divisor, divisorExponent);
    // dividend * 2^64 / divisor lies in (2^63, 2^65); two more quotient bits
    // give at least 66, enough for the rounding bit, and the remainder the rest.
    constexpr int kExtraBits = 2;
    const UInt128 numerator = UInt128{dividend} << 64;
    UInt128 quotient = numerator / divisor;
    UInt128 remainder = numerator % divisor;
    remainder <<= kExtraBits;
    quotient = (quotient << kExtraBits) | (remainder / divisor);
    remainder %= divisor;
    return roundToExtended(negative, dividendExponent - divisorExponent - 64 - kExtraBits, quotient, remainder != 0);
}

std::partial_ordering operator<=>(SoftExtended a, SoftExtended b)
{
    if (a.isNaN() || b.isNaN()) return std::partial_ordering::unordered;
    if (a.isZero() && b.isZero()) return std::partial_ordering::equivalent;
    if (a.isNegative() != b.isNegative()) {
        return a.isNegative() ? std::partial_ordering::less : std::partial_ordering::greater;
    }
    // Canonical encodings order by (exponent, significand) like their magnitudes.
    const std::partial_ordering magnitude = a.biasedExponent() != b.biasedExponent()
                                                ? a.biasedExponent() <=> b.biasedExponent()
                                                : a.significand() <=> b.significand();
    return a.isNegative() ? 0 <=> magnitude : magnitude;
}

SoftExtended softExtendedFromParts(bool negative, std::uint64_t significand, int exponent)
{
    return roundToExtended(negative, exponent, significand, false);
}

} // namespace led

#pragma once
// The x87 80-bit extended format in software, for hosts whose long double is
// something else (ARM64's is a 128-bit format, some hosts' is plain double).
// It holds the same bits as the x87 registers keep in memory and gives, bit for
// bit, the results of the x87 unit with its precision control at 64 bits and
// every exception masked:
//   - a 64-bit significand with an explicit integer bit and a 15-bit exponent,
//     with gradual underflow (subnormals);
//   - every operation rounds its exact result once, to nearest, ties to even;
//   - overflow gives infinity, underflow a subnormal or zero, silently;
//   - invalid operations (0/0, inf - inf, 0 * inf, inf / inf) give the x87
//     "indefinite" NaN, and NaN operands are passed on as the x87 passes them.
// Only integer arithmetic (64 and 128 bits) is used inside, so the results do
// not depend on the host's floating-point unit.
//
// Values arrive from integers, doubles, long doubles (rounded to the nearest
// extended value where long double is wider) and raw bits, and leave as
// doubles (rounded to nearest even, overflowing to infinity and underflowing to
// a subnormal or zero as the x87 store does) or as raw bits. The conversions
// in are implicit, as long double's are, so the same code reads right with
// either type.

#include <compare>
#include <concepts>
#include <cstdint>
#include <type_traits>

namespace led {

class SoftExtended {
public:
    constexpr SoftExtended() = default;

    // Exact: every 64-bit integer fits in the significand.
    template <std::integral Integer>
    constexpr SoftExtended(Integer value)
    {
        if constexpr (std::is_signed_v<Integer>) {
            *this = fromMagnitude(value < 0, value < 0 ? 0 - static_cast<std::uint64_t>(value)
                                                        : static_cast<std::uint64_t>(value));
        } else {
            *this = fromMagnitude(false, static_cast<std::uint64_t>(value));
        }
    }

    // Exact: every double is an extended value.
    SoftExtended(double value);
    SoftExtended(float value) : SoftExtended(static_cast<double>(value)) {}
    // Exact where long double is the x87 format, rounded to nearest even where
    // it is the IEEE 128-bit format, exact where it is double.
    SoftExtended(long double value);

    // The x87 memory layout: bit 15 of signExponent is the sign, bits 0..14 the
    // biased exponent; significand carries the explicit integer bit 63.
    static constexpr SoftExtended fromBits(std::uint16_t signExponent, std::uint64_t significand)
    {
        SoftExtended value;
        value.signExponent_ = signExponent;
        value.significand_ = significand;
        return value;
    }
    constexpr std::uint16_t signExponent() const { return signExponent_; }
    constexpr std::uint64_t significand() const { return significand_; }

    explicit operator double() const;

    friend SoftExtended operator+(SoftExtended a, SoftExtended b);
    friend SoftExtended operator-(SoftExtended a, SoftExtended b);
    friend SoftExtended operator*(SoftExtended a, SoftExtended b);
    friend SoftExtended operator/(SoftExtended a, SoftExtended b);
    friend constexpr SoftExtended operator-(SoftExtended a)
    {
        return fromBits(static_cast<std::uint16_t>(a.signExponent_ ^ kSignBit), a.significand_);
    }
    SoftExtended& operator+=(SoftExtended other) { return *this = *this + other; }
    SoftExtended& operator-=(SoftExtended other) { return *this = *this - other; }
    SoftExtended& operator*=(SoftExtended other) { return *this = *this * other; }
    SoftExtended& operator/=(SoftExtended other) { return *this = *this / other; }

    // IEEE comparison: NaN is unordered, +0 equals -0.
    friend std::partial_ordering operator<=>(SoftExtended a, SoftExtended b);
    friend bool operator==(SoftExtended a, SoftExtended b) { return (a <=> b) == 0; }

    constexpr bool isNegative() const { return (signExponent_ & kSignBit) != 0; }
    constexpr bool isNaN() const { return biasedExponent() == kMaxBiasedExponent && (significand_ << 1) != 0; }
    constexpr bool isInfinite() const { return biasedExponent() == kMaxBiasedExponent && (significand_ << 1) == 0; }
    constexpr bool isZero() const { return biasedExponent() == 0 && significand_ == 0; }

    // Format constants of the x87 extended type.
    static constexpr std::uint16_t kSignBit = 0x8000;
    static constexpr int kMaxBiasedExponent = 0x7FFF; // infinities and NaNs
    static constexpr int kExponentBias = 16383;
    static constexpr int kSignificandBits = 64;
    // A finite value is significand * 2^(unit exponent); normal values have
    // unit exponent biasedExponent - kUnitExponentOffset, subnormals and zero
    // that of biased exponent 1.
    static constexpr int kUnitExponentOffset = kExponentBias + kSignificandBits - 1;
    static constexpr int kSmallestUnitExponent = 1 - kUnitExponentOffset;

    constexpr int biasedExponent() const { return signExponent_ & kMaxBiasedExponent; }
    // Exponent of the significand's lowest bit, for finite values.
    constexpr int unitExponent() const
    {
        return biasedExponent() == 0 ? kSmallestUnitExponent : biasedExponent() - kUnitExponentOffset;
    }

private:
    static constexpr SoftExtended fromMagnitude(bool negative, std::uint64_t magnitude)
    {
        if (magnitude == 0) return fromBits(negative ? kSignBit : 0, 0);
        int shift = 0;
        while ((magnitude >> 63) == 0) {
            magnitude <<= 1;
            ++shift;
        }
        const auto biased = static_cast<std::uint16_t>(kExponentBias + kSignificandBits - 1 - shift);
        return fromBits(static_cast<std::uint16_t>(biased | (negative ? kSignBit : 0)), magnitude);
    }

    std::uint16_t signExponent_ = 0;
    std::uint64_t significand_ = 0;
};

inline bool isNaN(SoftExtended x) { return x.isNaN(); }
inline bool isInfinite(SoftExtended x) { return x.isInfinite(); }
inline bool isNegative(SoftExtended x) { return x.isNegative(); }
inline SoftExtended absolute(SoftExtended x) { return x.isNegative() ? -x : x; }

// The value significand * 2^exponent rounded once to nearest even, with
// overflow to infinity and gradual underflow. Used to build exact powers.
SoftExtended softExtendedFromParts(bool negative, std::uint64_t significand, int exponent);

} // namespace led

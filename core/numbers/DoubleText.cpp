#include "core/numbers/DoubleText.h"

#include "core/numbers/BigUnsigned.h"
#include "core/numbers/DecimalDigits.h"
#include "core/numbers/SoftExtended.h"
#include "core/numbers/WideInteger.h"

#include <compare>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace led {

namespace {

// IEEE double layout.
constexpr int kFractionBits = 52;
constexpr int kMaxBiasedExponent = 0x7FF;
constexpr int kUnitExponentOffset = 1023 + kFractionBits;
constexpr int kSmallestUnitExponent = 1 - kUnitExponentOffset;
constexpr std::uint64_t kImplicitBit = std::uint64_t{1} << kFractionBits;

// Digits a double needs at most to read back as itself.
constexpr int kMostRoundTripDigits = 17;
// The largest power of ten that fits in a 32-bit limb, and below 2^64.
constexpr std::uint32_t kLimbPowerOfTen = 1000000000;
constexpr int kLimbPowerOfTenExponent = 9;
constexpr int kWordPowerOfTenExponent = 19;
constexpr int kWordBits = 64;

// A finite double as significand * 2^exponent, the significand as the format
// holds it (53 bits for normal values, fewer for subnormals).
struct BinaryParts {
    bool negative = false;
    std::uint64_t significand = 0;
    int exponent = 0;
};

BinaryParts partsOfDouble(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const auto biased = static_cast<int>((bits >> kFractionBits) & kMaxBiasedExponent);
    const std::uint64_t fraction = bits & (kImplicitBit - 1);
    BinaryParts parts;
    parts.negative = (bits >> (kWordBits - 1)) != 0;
    parts.significand = biased == 0 ? fraction : fraction | kImplicitBit;
    parts.exponent = biased == 0 ? kSmallestUnitExponent : biased - kUnitExponentOffset;
    return parts;
}

std::uint64_t powerOfTen64(int exponent)
{
    std::uint64_t power = 1;
    for (int i = 0; i < exponent; ++i) power *= 10;
    return power;
}

BigUnsigned& multiplyByPowerOfTen(BigUnsigned& value, int exponent)
{
    for (; exponent >= kLimbPowerOfTenExponent; exponent -= kLimbPowerOfTenExponent) value.multiplyBy(kLimbPowerOfTen);
    return value.multiplyBy(static_cast<std::uint32_t>(powerOfTen64(exponent)));
}

std::string decimalText(UInt128 value)
{
    std::string reversed;
    do {
        reversed += static_cast<char>('0' + static_cast<int>(value % 10));
        value /= 10;
    } while (value != 0);
    return {reversed.rbegin(), reversed.rend()};
}

// Nineteen digits at a time from the top: each chunk is a quotient below
// 10^19, so below 2^64.
std::string decimalText(BigUnsigned value)
{
    // 10^19 > 2^63, so a chunk holds at least 63 bits.
    const int chunks = value.bitLength() / (kWordBits - 1) + 1;
    std::string text;
    for (int chunk = chunks - 1; chunk >= 0; --chunk) {
        const std::uint64_t digits =
            chunk == 0 ? value.bitsFrom(0)
                       : divideSmallQuotient(value, BigUnsigned::powerOfTen(chunk * kWordPowerOfTenExponent));
        if (text.empty() && digits == 0 && chunk > 0) continue;
        std::string part = std::to_string(digits);
        if (!text.empty()) part.insert(0, kWordPowerOfTenExponent - part.size(), '0');
        text += part;
    }
    return text;
}

// |value| * 10^decimals (decimals 0 to 19) rounded to a whole number, to
// nearest with ties to even, as decimal digits.
std::string scaledRoundedDigits(const BinaryParts& parts, int decimals)
{
    if (parts.exponent >= 0) {
        BigUnsigned whole(parts.significand);
        return decimalText(multiplyByPowerOfTen(whole.shiftLeft(parts.exponent), decimals));
    }
    // 53 bits of significand times 10^19 stay below 2^128.
    const UInt128 scaled = UInt128{parts.significand} * powerOfTen64(decimals);
    return decimalText(shiftRightRoundingToNearestEven(scaled, -parts.exponent, false));
}

// significand * 10^power against multiplier * 2^exponent, exactly.
std::strong_ordering compareScaled(std::uint64_t significand, int power, std::uint64_t multiplier, int exponent)
{
    BigUnsigned left(significand);
    BigUnsigned right(multiplier);
    if (power >= 0) multiplyByPowerOfTen(left, power);
    else multiplyByPowerOfTen(right, -power);
    if (exponent >= 0) right.shiftLeft(exponent);
    else left.shiftLeft(-exponent);
    return left <=> right;
}

// Whether digits * 10^power reads back as the double of parts: it lies
// between the midpoints to the neighbouring doubles, on them only when the
// significand is even (reading rounds ties to even). Below a power of two
// the neighbour is half as far away.
bool readsBackAs(std::uint64_t digits, int power, const BinaryParts& parts)
{
    const bool even = parts.significand % 2 == 0;
    const bool closerBelow = parts.significand == kImplicitBit && parts.exponent > kSmallestUnitExponent;
    const auto above = compareScaled(digits, power, 2 * parts.significand + 1, parts.exponent - 1);
    const auto below = closerBelow ? compareScaled(digits, power, 4 * parts.significand - 1, parts.exponent - 2)
                                   : compareScaled(digits, power, 2 * parts.significand - 1, parts.exponent - 1);
    return (above < 0 || (even && above == 0)) && (below > 0 || (even && below == 0));
}

// value = 0.digits x 10^exponent, the fewest digits that read back as value.
DecimalDigits shortestDigits(double magnitude, const BinaryParts& parts)
{
    const SoftExtended extended(magnitude);
    const ExtendedParts exact{extended.significand(), extended.unitExponent()};
    DecimalDigits found;
    for (int count = 1; count <= kMostRoundTripDigits; ++count) {
        const DecimalDigits nearest = roundedDecimalDigits(exact, count);
        const std::uint64_t digits = std::stoull(nearest.digits);
        const int power = nearest.exponent - count;
        if (readsBackAs(digits, power, parts)) {
            found = nearest;
            break;
        }
        // Just below a power of two the nearest may fall short while the
        // next one up still reads back.
        if (readsBackAs(digits + 1, power, parts)) {
            found = {std::to_string(digits + 1), nearest.exponent};
            if (found.digits.size() > nearest.digits.size()) {
                found.digits.pop_back();
                ++found.exponent;
            }
            break;
        }
    }
    found.digits.erase(found.digits.find_last_not_of('0') + 1);
    return found;
}

std::string scientificText(const DecimalDigits& d)
{
    std::string text = d.digits.substr(0, 1);
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    const int exponent = d.exponent - 1;
    std::string exponentDigits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (exponentDigits.size() < 2) exponentDigits.insert(0, "0");
    return text + "e" + (exponent < 0 ? "-" : "+") + exponentDigits;
}

std::string fixedText(const DecimalDigits& d, const BinaryParts& parts)
{
    const auto count = static_cast<int>(d.digits.size());
    if (d.exponent <= 0) return "0." + std::string(static_cast<std::size_t>(-d.exponent), '0') + d.digits;
    if (d.exponent < count) return d.digits.substr(0, static_cast<std::size_t>(d.exponent)) + "." + d.digits.substr(static_cast<std::size_t>(d.exponent));
    // A whole number is written with its exact digits: beyond 2^53 those
    // differ from the shortest digits padded with zeros.
    return scaledRoundedDigits(parts, 0);
}

} // namespace

std::string fixedDoubleText(double value, int decimals)
{
    if (decimals < 0 || decimals > kWordPowerOfTenExponent) throw std::invalid_argument("decimals must be 0 to 19");
    const BinaryParts parts = partsOfDouble(value);
    std::string digits = scaledRoundedDigits(parts, decimals);
    if (digits.size() <= static_cast<std::size_t>(decimals)) digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    if (decimals > 0) digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
    return (parts.negative ? "-" : "") + digits;
}

std::string shortestDoubleText(double value)
{
    const BinaryParts parts = partsOfDouble(value);
    const std::string sign = parts.negative ? "-" : "";
    if (parts.exponent == kMaxBiasedExponent - kUnitExponentOffset) {
        return sign + ((parts.significand & (kImplicitBit - 1)) == 0 ? "inf" : "nan");
    }
    if (parts.significand == 0) return sign + "0";
    const DecimalDigits digits = shortestDigits(parts.negative ? -value : value, parts);
    const std::string fixed = fixedText(digits, parts);
    const std::string scientific = scientificText(digits);
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

} // namespace led

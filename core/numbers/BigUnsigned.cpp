/*
 * Does arithmetic in place on a vector of limbs, lowest first. The top limb is never zero, which
 * isZero, bitLength and the comparison rely on, so operations that can clear it end with trim.
 * Division estimates a quotient from the leading bits and corrects it using the class's own
 * multiply, shift and subtract.
 */
#include "core/numbers/BigUnsigned.h"

#include "core/numbers/WideInteger.h"

#include <algorithm>
#include <cstddef>

namespace led {

namespace {

constexpr int kLimbBits = 32;
// The largest powers that fit in a limb, to build big powers in few steps.
constexpr std::uint32_t kLargestLimbPowerOfTen = 1000000000;
constexpr int kLargestLimbPowerOfTenExponent = 9;
constexpr std::uint32_t kLargestLimbPowerOfFive = 1220703125; // 5^13
constexpr int kLargestLimbPowerOfFiveExponent = 13;

// chunk must equal base to the power chunkExponent. 10^20 takes two multiplications by 10^9 and
// two by 10; an exponent of 0 or less gives 1.
BigUnsigned power(std::uint32_t base, int exponent, std::uint32_t chunk, int chunkExponent)
{
    BigUnsigned result(1);
    for (; exponent >= chunkExponent; exponent -= chunkExponent) result.multiplyBy(chunk);
    for (; exponent > 0; --exponent) result.multiplyBy(base);
    return result;
}

} // namespace

BigUnsigned::BigUnsigned(std::uint64_t value)
{
    // Zero pushes no limb, and 2^32 becomes the limbs 0, 1.
    for (; value != 0; value >>= kLimbBits) limbs_.push_back(static_cast<std::uint32_t>(value));
}

BigUnsigned BigUnsigned::powerOfTen(int exponent)
{
    return power(10, exponent, kLargestLimbPowerOfTen, kLargestLimbPowerOfTenExponent);
}

BigUnsigned BigUnsigned::powerOfFive(int exponent)
{
    return power(5, exponent, kLargestLimbPowerOfFive, kLargestLimbPowerOfFiveExponent);
}

void BigUnsigned::trim()
{
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

BigUnsigned& BigUnsigned::multiplyBy(std::uint32_t factor)
{
    std::uint64_t carry = 0;
    for (auto& limb : limbs_) {
        // Cannot overflow: the largest case, (2^32 - 1)^2 plus a carry of 2^32 - 1, is 2^64 -
        // 2^32.
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> kLimbBits;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    // Needed for a factor of 0, which leaves only zero limbs.
    trim();
    return *this;
}

BigUnsigned& BigUnsigned::shiftLeft(int bits)
{
    // Zero has to return here, as the insert below would give it zero limbs and break the empty
    // form.
    if (isZero() || bits == 0) return *this;
    const auto wholeLimbs = static_cast<std::size_t>(bits / kLimbBits);
    const int rest = bits % kLimbBits;
    // With rest 0 the carry would shift a 32-bit limb by 32, which is undefined. A shift by 35 is
    // 3 bits here and one whole limb below.
    if (rest != 0) {
        std::uint32_t carry = 0;
        for (auto& limb : limbs_) {
            const std::uint32_t next = limb >> (kLimbBits - rest);
            limb = (limb << rest) | carry;
            carry = next;
        }
        if (carry != 0) limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), wholeLimbs, 0);
    return *this;
}

BigUnsigned& BigUnsigned::subtract(const BigUnsigned& smaller)
{
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        // For 2^32 - 1 the low limb gives -1, stored as 2^32 - 1 with a borrow, and the top limb
        // becomes 0 and is trimmed. A borrow left after the top limb would be lost, hence the
        // precondition.
        std::int64_t difference = std::int64_t{limbs_[i]} - borrow - (i < smaller.limbs_.size() ? smaller.limbs_[i] : 0);
        borrow = difference < 0 ? 1 : 0;
        if (difference < 0) difference += std::int64_t{1} << kLimbBits;
        limbs_[i] = static_cast<std::uint32_t>(difference);
    }
    trim();
    return *this;
}

int BigUnsigned::bitLength() const
{
    if (isZero()) return 0;
    int top = 0;
    for (std::uint32_t limb = limbs_.back(); limb != 0; limb >>= 1) ++top;
    return static_cast<int>(limbs_.size() - 1) * kLimbBits + top;
}

bool BigUnsigned::bit(int index) const
{
    const auto limb = static_cast<std::size_t>(index / kLimbBits);
    // The sign test must come first: index -1 divides to limb 0 and would then shift by a negative
    // amount.
    return index >= 0 && limb < limbs_.size() && ((limbs_[limb] >> (index % kLimbBits)) & 1) != 0;
}

std::uint64_t BigUnsigned::bitsFrom(int lowest) const
{
    std::uint64_t bits = 0;
    for (int i = 63; i >= 0; --i) bits = (bits << 1) | (bit(lowest + i) ? 1 : 0);
    return bits;
}

bool BigUnsigned::anyBitBelow(int index) const
{
    // Whole limbs are tested first, then single bits: index 40 checks limb 0 and bits 32 to 39. An
    // index of 0 or less finds nothing.
    const auto wholeLimbs = static_cast<std::size_t>(std::max(index, 0) / kLimbBits);
    for (std::size_t i = 0; i < wholeLimbs && i < limbs_.size(); ++i) {
        if (limbs_[i] != 0) return true;
    }
    for (int i = static_cast<int>(wholeLimbs) * kLimbBits; i < index; ++i) {
        if (bit(i)) return true;
    }
    return false;
}

std::strong_ordering operator<=>(const BigUnsigned& a, const BigUnsigned& b)
{
    // With no leading zero limbs, the longer number is the larger.
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() <=> b.limbs_.size();
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
        if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] <=> b.limbs_[i];
    }
    return std::strong_ordering::equal;
}

std::uint64_t divideSmallQuotient(BigUnsigned& dividend, const BigUnsigned& divisor)
{
    constexpr int kWordBits = 64;
    if (divisor.bitLength() <= kWordBits) {
        // Both fit in 128 bits (the quotient is below 2^64): divide directly.
        const UInt128 wide = (UInt128{dividend.bitsFrom(kWordBits)} << kWordBits) | dividend.bitsFrom(0);
        const std::uint64_t small = divisor.bitsFrom(0);
        const auto remainder = static_cast<std::uint64_t>(wide % small);
        dividend = BigUnsigned(remainder);
        return static_cast<std::uint64_t>(wide / small);
    }
    // Estimate from the divisor's top 64 bits (at least 2^63) and the same
    // stretch of the dividend: dividing by one more than the divisor's top
    // never overshoots and falls short by at most a few, made good below.
    const int shift = divisor.bitLength() - kWordBits;
    // Since the quotient is below 2^64, the dividend shifted down this far still fits in 128 bits.
    const UInt128 dividendTop = (UInt128{dividend.bitsFrom(shift + kWordBits)} << kWordBits) | dividend.bitsFrom(shift);
    const UInt128 divisorTop = UInt128{divisor.bitsFrom(shift)} + 1;
    auto quotient = static_cast<std::uint64_t>(dividendTop / divisorTop);
    BigUnsigned lowPart = divisor;
    BigUnsigned highPart = divisor;
    // multiplyBy takes 32 bits, so the quotient's halves are multiplied and subtracted separately,
    // each on its own copy of the divisor as multiplyBy changes its object. The estimate never
    // being too high keeps both subtractions from going below zero.
    dividend.subtract(lowPart.multiplyBy(static_cast<std::uint32_t>(quotient)));
    dividend.subtract(highPart.multiplyBy(static_cast<std::uint32_t>(quotient >> 32)).shiftLeft(32));
    while (dividend >= divisor) {
        dividend.subtract(divisor);
        ++quotient;
    }
    return quotient;
}

} // namespace led

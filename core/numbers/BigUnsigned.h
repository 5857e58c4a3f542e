#pragma once
// An unsigned integer of any size, with just the operations that exact powers
// of ten and exact decimal digits of extended values need. Limbs of 32 bits,
// lowest first, so every product fits in 64 bits.

#include <compare>
#include <cstdint>
#include <vector>

namespace led {

class BigUnsigned {
public:
    explicit BigUnsigned(std::uint64_t value = 0);

    // 10^exponent and 5^exponent, exactly.
    static BigUnsigned powerOfTen(int exponent);
    static BigUnsigned powerOfFive(int exponent);

    BigUnsigned& multiplyBy(std::uint32_t factor);
    BigUnsigned& shiftLeft(int bits);
    // *this -= smaller; smaller must not exceed *this.
    BigUnsigned& subtract(const BigUnsigned& smaller);

    bool isZero() const { return limbs_.empty(); }
    // Number of significant bits (0 for 0).
    int bitLength() const;
    bool bit(int index) const;
    // The 64 bits from bit lowest upward (bits beyond the top read as 0).
    std::uint64_t bitsFrom(int lowest) const;
    // Whether any bit below bit index is set.
    bool anyBitBelow(int index) const;

    friend std::strong_ordering operator<=>(const BigUnsigned& a, const BigUnsigned& b);
    friend bool operator==(const BigUnsigned& a, const BigUnsigned& b) = default;

private:
    void trim();

    std::vector<std::uint32_t> limbs_; // no leading zero limbs: zero is empty
};

// The quotient of dividend / divisor, which must be below 2^64, with the
// remainder left in dividend.
std::uint64_t divideSmallQuotient(BigUnsigned& dividend, const BigUnsigned& divisor);

} // namespace led

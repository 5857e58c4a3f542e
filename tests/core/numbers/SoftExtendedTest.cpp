// The software extended type on results known from the x87 hardware, so the
// type is checked on hosts without it too (ARM64 under qemu-user).

#include "core/numbers/SoftExtended.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

using led::SoftExtended;

namespace {

// The leading significand bit. An 80-bit extended stores its integer bit, where a double leaves it
// implied, so every normal value has this bit set, and kTop alone is a significand of exactly 1.0.
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
// Added to a power of two to give the stored exponent field: 2^0 is stored as 0x3fff, as the
// results equal to 1 below show.
constexpr int kBias = SoftExtended::kExponentBias;

// 2^power * significand / 2^63.
SoftExtended scaled(int power, std::uint64_t significand)
{
    // scaled(0, kTop) is 1 and scaled(-1, kTop) is 0.5. The power must keep the biased field
    // within 1 ... 0x7ffe; the sign bit then stays clear and the value is normal.
    return SoftExtended::fromBits(static_cast<std::uint16_t>(kBias + power), significand);
}

const SoftExtended kSmallestSubnormal = SoftExtended::fromBits(0, 1);
const SoftExtended kSmallestNormal = SoftExtended::fromBits(1, kTop);
// 0x7ffe is the highest exponent field of a finite value; 0x7fff is kept for infinity and NaN.
const SoftExtended kLargest = SoftExtended::fromBits(0x7FFE, ~std::uint64_t{0});
const SoftExtended kZero = 0;
const SoftExtended kOne = 1;

struct Case {
    std::string what;
    // Computed while the case list is built, so the test body only compares bits and needs no
    // knowledge of the operation.
    SoftExtended result;
    // Bit 15 is the sign, the other 15 the biased exponent. For -1500, 0xc009 is 0x8000 | 0x4009,
    // and 0x4009 - 0x3fff = 10, as 1500 lies between 2^10 and 2^11.
    std::uint16_t signExponent; // as the x87 gives it
    std::uint64_t significand;
};

class SoftExtendedGives : public ::testing::TestWithParam<Case> {};

// The raw bits are compared, not the values with ==, under which a NaN would never match and +0
// would pass for -0.
TEST_P(SoftExtendedGives, TheX87Bits)
{
    const auto& [what, result, signExponent, significand] = GetParam();
    EXPECT_EQ(result.signExponent(), signExponent) << what;
    EXPECT_EQ(result.significand(), significand) << what;
}

// Results round to nearest with ties to even in 64 significant bits. Example: (2^63 + 1)^2 = 2^126
// + 2^64 + 1; at 2^126 the last bit is worth 2^63, so 2^64 shows as kTop | 2 and the final 1 is
// lost. The exponent field is 0x3fff + 126 = 0x407d.
INSTANTIATE_TEST_SUITE_P(Arithmetic, SoftExtendedGives, ::testing::Values(
    Case{"1 / 3 rounds up", kOne / 3, 0x3ffd, 0xaaaaaaaaaaaaaaab},
    Case{"628 / 100, the 6.28 of the timing", SoftExtended{628} / 100, 0x4001, 0xc8f5c28f5c28f5c3},
    Case{"32 / 10", SoftExtended{32} / 10, 0x4000, 0xcccccccccccccccd},
    Case{"half the smallest subnormal ties to zero", kSmallestSubnormal / 2, 0x0000, 0},
    Case{"1.5 smallest subnormals tie to even", kSmallestSubnormal * SoftExtended{3} / 2, 0x0000, 2},
    Case{"twice the largest overflows", kLargest * 2, 0x7fff, kTop},
    Case{"the largest added to itself", kLargest + kLargest, 0x7fff, kTop},
    Case{"smallest normal less a subnormal", kSmallestNormal - kSmallestSubnormal, 0x0000, 0x7fffffffffffffff},
    Case{"smallest normal halved", kSmallestNormal / 2, 0x0000, 0x4000000000000000},
    Case{"0 / 0 is the indefinite NaN", kZero / kZero, 0xffff, 0xc000000000000000},
    Case{"x - x is +0", kOne - kOne, 0x0000, 0},
    Case{"-0 + -0 is -0", -kZero + -kZero, 0x8000, 0},
    Case{"(2^64 - 1) + 1 carries out", SoftExtended{~std::uint64_t{0}} + 1, 0x403f, kTop},
    Case{"(2^63 + 1)^2 rounds off its last bit", SoftExtended{kTop + 1} * SoftExtended{kTop + 1}, 0x407d, kTop | 2},
    Case{"2^64 - 0.5 ties up to 2^64", SoftExtended{~std::uint64_t{0}} + scaled(-1, kTop), 0x403f, kTop},
    Case{"1 + 2^-64 ties down to 1", kOne + scaled(-64, kTop), 0x3fff, kTop},
    Case{"1 + 3 * 2^-65 rounds up", kOne + scaled(-64, kTop | (kTop >> 1)), 0x3fff, kTop | 1},
    Case{"-1500 from an integer", SoftExtended{-1500}, 0xc009, 0xbb80000000000000},
    Case{"0.1 from a double", SoftExtended{0.1}, 0x3ffb, 0xccccccccccccd000}));

struct DoubleCase {
    std::string what;
    SoftExtended value;
    std::uint64_t bits;
};

class ToDoubleGives : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(ToDoubleGives, TheX87Bits)
{
    const auto& [what, value, bits] = GetParam();
    // Compared as bits so that -0 is told from +0.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(static_cast<double>(value)), bits) << what;
}

// A double keeps 53 of the 64 significant bits, so 11 are dropped and 1 << 10 is exactly half a
// unit. 3 << 10 is one and a half units, a tie between 1 and 2 that goes to the even 2. 2^-1075 is
// half the smallest double subnormal, 2^-1074.
INSTANTIATE_TEST_SUITE_P(Conversion, ToDoubleGives, ::testing::Values(
    DoubleCase{"the largest extended overflows", kLargest, 0x7ff0000000000000},
    DoubleCase{"2^-1075 ties to zero", scaled(-1075, kTop), 0},
    DoubleCase{"just above 2^-1075 rounds to the smallest subnormal", scaled(-1075, kTop | 1), 1},
    DoubleCase{"1 + 2^-53 ties to 1", scaled(0, kTop | (1 << 10)), 0x3ff0000000000000},
    DoubleCase{"1 + 3 * 2^-53 ties to even, up", scaled(0, kTop | (3 << 10)), 0x3ff0000000000002},
    DoubleCase{"the largest double and half its unit overflows", scaled(1023, 0xfffffffffffffc00), 0x7ff0000000000000},
    DoubleCase{"just below that stays finite", scaled(1023, 0xfffffffffffffbff), 0x7fefffffffffffff},
    DoubleCase{"-0 stays -0", -kZero, 0x8000000000000000}));

TEST(SoftExtended, ComparesAsIeeeValues)
{
    const SoftExtended nan = kZero / kZero;
    EXPECT_TRUE(kZero == -kZero);
    // A NaN is unordered: it differs even from itself, and <, > and <= are all false for it, so
    // none of them can be derived by negating another.
    EXPECT_FALSE(nan == nan);
    EXPECT_FALSE(nan < kOne || nan > kOne || nan <= kOne);
    EXPECT_TRUE(kSmallestSubnormal < kSmallestNormal);
    // Among negative values the larger magnitude is the smaller value.
    EXPECT_TRUE(-kLargest < -kOne);
    // 1 / 0 gives infinity, which lies above every finite value.
    EXPECT_TRUE(kLargest < kOne / kZero);
}

} // namespace

/*
 * Draws random operands from a seeded generator, carries out each operation in SoftExtended and on
 * the x87, and records where they differ. Arithmetic and conversions are compared bit for bit, the
 * relational operators by their truth values, and decimal digits against snprintf. run steps one
 * Differential, which picks an operation, counts it and passes it to a method that draws its
 * operands from EdgeValues. The draws come from a single generator in sequence, so an added,
 * dropped or reordered draw shifts the later operands and a seed no longer repeats its earlier
 * run.
 */
#include "ExtendedDifferential.h"

#include "core/numbers/DecimalDigits.h"
#include "core/numbers/Extended.h"
#include "core/numbers/SoftExtended.h"

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

static_assert(led::kLongDoubleIsX87, "the differential test needs the x87 hardware");

namespace led::differential {

namespace {

// Limits the descriptions kept, not the count: with 500 mismatches the report says 500 and
// describes the first ten.
constexpr std::size_t kMismatchesDescribed = 10;

constexpr int kBias = SoftExtended::kExponentBias;
// One above this is the exponent shared by infinities and NaNs.
constexpr int kMaxFinite = SoftExtended::kMaxBiasedExponent - 1;
// The x87 format stores the leading one of a normal value in bit 63 instead of implying it, so the
// generators below have to set it themselves.
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
// Biased extended exponents at the ends of the double range: the largest
// double's exponent, and the smallest double subnormal's.
constexpr int kDoubleLargest = kBias + 1023;
constexpr int kDoubleSmallestSubnormal = kBias - 1074;
// The ratio of the decimal-digit comparisons, which cost far more than the rest.
constexpr unsigned kDecimalDigitsOneIn = 64;
constexpr int kDecimalDigits = 18;

SoftExtended bitsOf(long double x) { return SoftExtended(x); } // the x87 bits, copied

// Prints 21 significant digits, enough to tell neighbouring 64-bit significands apart. The longest
// text stays under 60 characters, well within the buffer.
std::string describe(SoftExtended x)
{
    char text[96];
    std::snprintf(text, sizeof text, "%04x:%016llx (%.21Lg)", x.signExponent(),
                  static_cast<unsigned long long>(x.significand()), x87Value(x));
    return text;
}

// Compares bits because == calls the two zeros equal and a NaN unequal to itself. The sign of a
// zero and the payload of a NaN therefore have to match too.
bool sameBits(SoftExtended a, SoftExtended b)
{
    return a.signExponent() == b.signExponent() && a.significand() == b.significand();
}

// Random values, most of them at the places where rounding goes wrong.
class EdgeValues {
public:
    explicit EdgeValues(std::uint64_t seed) : random_(seed) {}

    std::uint64_t bits() { return random_(); }
    // Gives 0 to limit - 1; limit is the divisor, so it must not be zero.
    unsigned below(unsigned limit) { return static_cast<unsigned>(random_() % limit); }
    bool oneIn(unsigned n) { return below(n) == 0; }

    // Each case leaves bit 63 set, so the result suits a normal value as it stands; withExponent
    // shifts it down for a subnormal. A quarter of the draws are plain random bits.
    std::uint64_t significand()
    {
        switch (below(8)) {
        case 0: return kIntegerBit;
        // All ones, or up to two less: rounding up from here carries out of the significand into
        // the exponent.
        case 1: return ~std::uint64_t{0} - below(3);
        case 2: return kIntegerBit + below(3);
        case 3: { // a few bits set: products and sums land exactly on halfway cases
            std::uint64_t s = kIntegerBit;
            for (unsigned n = below(4); n > 0; --n) s |= std::uint64_t{1} << below(64);
            return s;
        }
        case 4: return stripes();
        case 5: { // a halfway pattern 10...0 or 01...1 below a random top
            const unsigned at = below(64);
            const std::uint64_t low = std::uint64_t{1} << at;
            // Clears the bits up to and including at. With at = 4, low is 0x10 and the mask 0x1F,
            // so bits 5 to 63 stay and the next line adds 0x10 or 0x0F. With at = 63 the shift
            // wraps to 0 and the mask covers everything, which is why the integer bit is put back
            // there.
            const std::uint64_t top = (random_() | kIntegerBit) & ~((low << 1) - 1);
            return top | (oneIn(2) ? low : low - 1) | (at == 63 ? kIntegerBit : 0);
        }
        default: return random_() | kIntegerBit;
        }
    }

    int exponent()
    {
        switch (below(8)) {
        case 0: return static_cast<int>(below(3)) ; // subnormal, smallest normals
        case 1: return kMaxFinite - static_cast<int>(below(3));
        case 2: return kBias + static_cast<int>(below(140)) - 70;
        // Two exponents either side of the largest double's: the upper two overflow when converted
        // to double, and at the exponent itself a significand near all ones can round up to
        // infinity.
        case 3: return kDoubleLargest + static_cast<int>(below(5)) - 2;
        // From 5 below the smallest double subnormal to 64 above it. That spans the whole
        // subnormal range of double, where the place at which a value is rounded moves with its
        // exponent.
        case 4: return kDoubleSmallestSubnormal + static_cast<int>(below(70)) - 5;
        default: return 1 + static_cast<int>(below(kMaxFinite));
        }
    }

    // Takes exponents outside the format's range, since partner computes them without checking.
    // They are pulled back to a subnormal or to the largest finite exponent, so no infinity or NaN
    // comes from here.
    SoftExtended withExponent(int biased)
    {
        std::uint64_t s = significand();
        if (biased <= 0) {
            // A shift of 1 to 63 clears the integer bit, which a subnormal must not have, yet
            // never gives zero: bit 63 is set beforehand, so the longest shift leaves 1.
            s >>= below(63) + 1; // subnormal
            biased = 0;
        } else if (biased > kMaxFinite) {
            biased = kMaxFinite;
        }
        return make(biased, s);
    }

    SoftExtended value()
    {
        if (oneIn(64)) return special();
        return withExponent(exponent());
    }

    // Another operand for a binary operation: often close in exponent, so
    // sums carry, cancel and sit halfway; or placed so that the result lands
    // at the ends of the range.
    SoftExtended partner(SoftExtended a, Operation operation)
    {
        if (oneIn(64)) return special();
        const int ea = a.biasedExponent();
        switch (below(4)) {
        case 0: return withExponent(exponent());
        // Up to 69 binary places below a. From 65 on, the partner is less than half a unit in the
        // last place of a normal a, so it can matter only to rounding.
        case 1: return withExponent(ea - static_cast<int>(below(70)));
        case 2: return withExponent(ea + static_cast<int>(below(3)) - 1);
        default: {
            // Results near the overflow and underflow thresholds.
            const int target = oneIn(2) ? kMaxFinite : 0;
            const int offset = static_cast<int>(below(140)) - 70;
            // A product's biased exponent is about ea + eb - kBias, solved here for eb. With ea =
            // kBias + 10 and target = kMaxFinite, eb is kMaxFinite - 10 plus the offset, which
            // puts the product within some 70 places of overflow. The quotient below is solved the
            // same way from ea - eb + kBias.
            if (operation == Operation::Multiply) return withExponent(target - ea + kBias + offset);
            if (operation == Operation::Divide) return withExponent(ea - target + kBias + offset);
            // Sums and differences ignore the target. A normal partner 64 to 66 places down is
            // worth between an eighth and a whole unit in a's last place, so it falls on both
            // sides of the halfway point.
            return withExponent(ea - 64 - static_cast<int>(below(3)));
        }
        }
    }

    double doubleValue()
    {
        std::uint64_t bits = random_();
        if (oneIn(2)) { // exponent at the ends, fraction often halfway-like
            // Fields 0 to 2 are zeros, subnormals and the smallest normals; 0x7FE and 0x7FF are
            // the largest finite values and the infinities and NaNs. Sign and fraction keep their
            // random bits.
            const std::uint64_t exponent = oneIn(2) ? below(3) : 0x7FF - below(2);
            bits = (bits & ~(std::uint64_t{0x7FF} << 52)) | (exponent << 52);
        }
        return std::bit_cast<double>(bits);
    }

private:
    // biased has to fit in 15 bits, because it is combined with a random sign bit by a plain or.
    SoftExtended make(int biased, std::uint64_t s)
    {
        const auto sign = static_cast<std::uint16_t>(oneIn(2) ? SoftExtended::kSignBit : 0);
        return SoftExtended::fromBits(static_cast<std::uint16_t>(sign | biased), s);
    }

    SoftExtended special()
    {
        switch (below(5)) {
        case 0: return make(0, 0);                                          // zero
        case 1: return make(SoftExtended::kMaxBiasedExponent, kIntegerBit); // infinity
        case 2: return make(SoftExtended::kMaxBiasedExponent, kIntegerBit | (std::uint64_t{1} << 62) | (bits() >> 2));
        // The shift keeps bit 62 clear, which marks the NaN as signalling, and the low bit keeps
        // the payload from being zero, which would make this an infinity.
        case 3: return make(SoftExtended::kMaxBiasedExponent, kIntegerBit | ((bits() >> 2) | 1)); // signalling NaN
        default: return make(0, 1);                                         // smallest subnormal
        }
    }

    // Runs of ones and zeros of random lengths, the integer bit set.
    std::uint64_t stripes()
    {
        std::uint64_t s = 0;
        int bit = 63;
        bool one = true;
        while (bit >= 0) {
            const int run = 1 + static_cast<int>(below(20));
            // The second test cuts off a run that would pass bit 0, where the shift count would
            // turn negative.
            for (int i = 0; i < run && bit >= 0; ++i, --bit) {
                if (one) s |= std::uint64_t{1} << bit;
            }
            one = !one;
        }
        return s;
    }

    std::mt19937_64 random_;
};

class Differential {
public:
    explicit Differential(std::uint64_t seed) : values_(seed) {}

    void step()
    {
        const auto operation = pick();
        // Counted before it runs, so a decimalDigits step that returns early on a zero, infinity
        // or NaN is included.
        ++report_.performed[static_cast<std::size_t>(operation)];
        switch (operation) {
        case Operation::Add: binary(operation, [](auto a, auto b) { return a + b; }); break;
        case Operation::Subtract: binary(operation, [](auto a, auto b) { return a - b; }); break;
        case Operation::Multiply: binary(operation, [](auto a, auto b) { return a * b; }); break;
        case Operation::Divide: binary(operation, [](auto a, auto b) { return a / b; }); break;
        case Operation::Compare: compare(); break;
        case Operation::ToDouble: toDouble(); break;
        case Operation::FromDouble: fromDouble(); break;
        case Operation::FromInteger: fromInteger(); break;
        case Operation::DecimalDigits: decimalDigits(); break;
        case Operation::Count: break;
        }
    }

    const Report& report() const { return report_; }

private:
    Operation pick()
    {
        if (values_.oneIn(kDecimalDigitsOneIn)) return Operation::DecimalDigits;
        // Relies on DecimalDigits standing last before Count: its value is then the number of
        // operations ahead of it, and the draw covers Add to FromInteger evenly. An operation
        // added after it would not be picked here.
        return static_cast<Operation>(values_.below(static_cast<unsigned>(Operation::DecimalDigits)));
    }

    void mismatch(std::string text)
    {
        ++report_.mismatches;
        if (report_.firstMismatches.size() < kMismatchesDescribed) report_.firstMismatches.push_back(std::move(text));
    }

    // Calls the same generic function on both types, so software and hardware evaluate one
    // expression and cannot drift apart.
    template <typename Function>
    void binary(Operation operation, Function function)
    {
        const SoftExtended a = values_.value();
        const SoftExtended b = values_.partner(a, operation);
        const SoftExtended soft = function(a, b);
        const SoftExtended expected = bitsOf(function(x87Value(a), x87Value(b)));
        if (!sameBits(soft, expected)) {
            mismatch(std::string(operationName(operation)) + " " + describe(a) + ", " + describe(b) + ": software "
                     + describe(soft) + ", x87 " + describe(expected));
        }
    }

    void compare()
    {
        const SoftExtended a = values_.value();
        // A quarter of the pairs are identical, since random operands would seldom be equal. When
        // that value is a NaN, it has to compare unequal to itself.
        const SoftExtended b = values_.oneIn(4) ? a : values_.partner(a, Operation::Add);
        const long double x = x87Value(a);
        const long double y = x87Value(b);
        // The six operators are checked separately because a NaN breaks the usual links between
        // them: a <= b is then not the opposite of a > b, as both are false.
        const bool same = (a < b) == (x < y) && (a == b) == (x == y) && (a > b) == (x > y) && (a <= b) == (x <= y)
                          && (a >= b) == (x >= y) && (a != b) == (x != y);
        if (!same) mismatch("compare " + describe(a) + ", " + describe(b));
    }

    void toDouble()
    {
        const SoftExtended a = values_.value();
        const auto soft = std::bit_cast<std::uint64_t>(static_cast<double>(a));
        const auto expected = std::bit_cast<std::uint64_t>(static_cast<double>(x87Value(a)));
        if (soft != expected) {
            char text[64];
            std::snprintf(text, sizeof text, ": software %016llx, x87 %016llx", static_cast<unsigned long long>(soft),
                          static_cast<unsigned long long>(expected));
            mismatch("to double " + describe(a) + text);
        }
    }

    void fromDouble()
    {
        const double d = values_.doubleValue();
        const SoftExtended soft(d);
        const SoftExtended expected = bitsOf(static_cast<long double>(d));
        if (!sameBits(soft, expected)) mismatch("from double " + describe(soft) + ", x87 " + describe(expected));
    }

    void fromInteger()
    {
        // The shift of 0 to 63 varies the length, so short integers turn up as well as ones that
        // fill the significand.
        const std::uint64_t bits = values_.bits() >> values_.below(64);
        if (values_.oneIn(2)) {
            // Negates in unsigned arithmetic, which wraps instead of overflowing: 5 becomes 2^64 -
            // 5, which converts to -5.
            const auto n = static_cast<std::int64_t>(values_.oneIn(2) ? bits : 0 - bits);
            check("from int64", SoftExtended(n), bitsOf(static_cast<long double>(n)));
        } else {
            check("from uint64", SoftExtended(bits), bitsOf(static_cast<long double>(bits)));
        }
    }

    void check(const char* what, SoftExtended soft, SoftExtended expected)
    {
        if (!sameBits(soft, expected)) mismatch(std::string(what) + ": software " + describe(soft) + ", x87 " + describe(expected));
    }

    // The 18 digits formatting rounds from, against the C library's exact
    // conversion on this host.
    void decimalDigits()
    {
        SoftExtended a = absolute(values_.value());
        if (a.isNaN() || a.isInfinite() || a.isZero()) return;
        const auto [digits, exponent] = roundedDecimalDigits(partsOf(a), kDecimalDigits);
        char text[64];
        std::snprintf(text, sizeof text, "%.*Le", kDecimalDigits - 1, x87Value(a));
        std::string expectedDigits;
        const char* p = text;
        for (; *p != 'e'; ++p) {
            // Skips only a dot, so the C locale's decimal point has to be one; another character
            // would end up among the digits.
            if (*p != '.') expectedDigits += *p;
        }
        // The digits are read as 0.ddd while %Le puts one digit before the point, so the exponents
        // differ by one: 12.5 prints as 1.25...e+01 and gives 2 here.
        const int expectedExponent = std::atoi(p + 1) + 1;
        if (digits != expectedDigits || exponent != expectedExponent) {
            mismatch("decimal digits " + describe(a) + ": software 0." + digits + "E" + std::to_string(exponent)
                     + ", C library " + text);
        }
    }

    EdgeValues values_;
    Report report_;
};

} // namespace

const char* operationName(Operation operation)
{
    switch (operation) {
    case Operation::Add: return "add";
    case Operation::Subtract: return "subtract";
    case Operation::Multiply: return "multiply";
    case Operation::Divide: return "divide";
    case Operation::Compare: return "compare";
    case Operation::ToDouble: return "to double";
    case Operation::FromDouble: return "from double";
    case Operation::FromInteger: return "from integer";
    case Operation::DecimalDigits: return "decimal digits";
    case Operation::Count: break;
    }
    return "?";
}

long double x87Value(SoftExtended x) { return led::hardwareExtended(x); }

Report run(std::uint64_t seed, std::uint64_t operations)
{
    Differential differential(seed);
    for (std::uint64_t i = 0; i < operations; ++i) differential.step();
    return differential.report();
}

} // namespace led::differential

// Many random timings and number texts, their results folded into one
// checksum recorded from the x87 hardware. A host whose extended arithmetic
// differs in a single bit or digit anywhere (the software type on ARM64, or on
// x86 when forced) fails here.

#include "core/Errors.h"
#include "core/display/RotationTiming.h"
#include "core/numbers/NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>

namespace {

constexpr std::uint64_t kSeed = 14;
constexpr int kTimings = 20000;
constexpr int kTexts = 20000;
// Recorded with long double on x86 (the x87 unit).

// FNV-1a, 64 bits: a checksum whose every input byte counts.
class Checksum {
public:
    void add(std::string_view text)
    {
        for (const char c : text) addByte(static_cast<unsigned char>(c));
        addByte(0);
    }
    void add(std::uint64_t bits)
    {
        for (int i = 0; i < 8; ++i) addByte(static_cast<unsigned char>(bits >> (8 * i)));
    }
    std::uint64_t value() const { return hash_; }

private:
    void addByte(unsigned char byte)
    {
        constexpr std::uint64_t kPrime = 0x100000001b3;
        hash_ = (hash_ ^ byte) * kPrime;
    }
    std::uint64_t hash_ = 0xcbf29ce484222325; // FNV offset basis
};

// Random number texts: digits around a separator and an exponent, so that
// values land everywhere from the subnormal to the huge.
class TextMaker {
public:
    explicit TextMaker(std::uint64_t seed) : random_(seed) {}

    std::string number(int maxExponent)
    {
        std::string text;
        if (below(5) == 0) text += '-';
        for (unsigned n = 1 + below(12); n > 0; --n) text += static_cast<char>('0' + below(10));
        if (below(2) == 0) {
            text += '.';
            for (unsigned n = below(12); n > 0; --n) text += static_cast<char>('0' + below(10));
        }
        if (maxExponent > 0 && below(3) == 0) {
            text += 'e' + std::to_string(static_cast<int>(below(2 * static_cast<unsigned>(maxExponent) + 1)) - maxExponent);
        }
        return text;
    }

private:
    unsigned below(unsigned limit) { return static_cast<unsigned>(random_() % limit); }
    std::mt19937_64 random_; // its sequence is fixed by the standard
};

const led::DecimalSeparator kDot = led::DecimalSeparator::dot();

TEST(SameResultsOnEveryHost, RandomTimings)
{
    TextMaker texts(kSeed);
    Checksum checksum;
    for (int i = 0; i < kTimings; ++i) {
        const std::string speed = texts.number(40);
        const std::string radius = texts.number(40);
        try {
            const led::RotationTiming timing = led::computeTiming(speed, radius, kDot);
            for (const double quantity : {timing.revolutionTime, timing.circumference, timing.pointCount, timing.pointPeriod}) {
                checksum.add(std::bit_cast<std::uint64_t>(quantity));
            }
            checksum.add(led::formatNumber(timing.pointPeriod, kDot));
            checksum.add(led::formatNumber(timing.pointCount, kDot));
        } catch (const led::Exception& error) {
            checksum.add(error.message());
        }
    }
    EXPECT_EQ(checksum.value(), 14358895547213456592u);
}

TEST(SameResultsOnEveryHost, RandomTextsReadAndShown)
{
    TextMaker texts(kSeed + 1);
    Checksum checksum;
    for (int i = 0; i < kTexts; ++i) {
        const std::string text = texts.number(4950);
        try {
            const led::Extended value = led::parseNumber(text, kDot);
            const led::ExtendedParts parts = led::partsOf(value);
            checksum.add(parts.significand);
            checksum.add(static_cast<std::uint64_t>(parts.exponent));
            checksum.add(led::formatNumber(value, kDot));
            checksum.add(led::formatNumber(static_cast<double>(value), kDot));
        } catch (const led::Exception& error) {
            checksum.add(error.message());
        }
    }
    EXPECT_EQ(checksum.value(), 14022591153430886952u);
}

} // namespace

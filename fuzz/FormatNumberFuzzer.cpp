// Fuzzes formatNumber with any value. The first byte picks the decimal
// separator (its value modulo 3: ".", "," or U+066B) and, by the parity of
// its value divided by 3, whether the next bytes are a double (8 bytes, the
// values the program shows) or an extended value (10 bytes, x87 layout).
//
// The text of every finite value reads back to a value within its 15 digits
// and shows the same again; infinities and NaN get their fixed words.

#include "FuzzChecks.h"

#include "core/numbers/NumberText.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

using led::Extended;
using led::fuzz::check;

constexpr std::size_t kExtendedBytes = 10; // x87: 64-bit significand, 15-bit exponent, sign

// A text has at most 15 digits, so reading one back needs 10^(14 - exponent);
// below this magnitude that power lies beyond the extended range, and
// parseNumber refuses the text as it refuses any overflow. Only extended
// values this small exist; the program never shows one.
constexpr Extended kSmallestReadableMagnitude = 1e-4900L;

template <typename Value>
bool readValue(const std::uint8_t* data, std::size_t size, std::size_t bytes, Extended& value)
{
    if (size < bytes) return false;
    Value raw{};
    std::memcpy(&raw, data, bytes);
    // Arithmetic turns the bit patterns x87 does not accept as numbers
    // (unnormals, pseudo-infinities) into NaN, as any computed value would be.
    value = static_cast<Extended>(raw) * 1;
    return true;
}

void checkValue(Extended value, const led::DecimalSeparator& separator)
{
    if (std::isnan(value)) {
        check(led::formatNumber(value, separator) == "NAN", "NaN is shown as NAN", "");
    } else if (std::isinf(value)) {
        check(led::formatNumber(value, separator) == (value < 0 ? "-INF" : "INF"), "infinity is shown as INF",
              "");
    } else if (value == 0 || std::fabs(value) >= kSmallestReadableMagnitude) {
        led::fuzz::checkShownTextReadsBack(value, separator);
    } else {
        led::formatNumber(value, separator);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const int choices = led::fuzz::kFixedSeparatorCount;
    const auto separator = led::fuzz::fixedSeparator(data[0] % choices);
    const bool extended = (data[0] / choices) % 2 == 1;
    Extended value = 0;
    const bool complete = extended ? readValue<long double>(data + 1, size - 1, kExtendedBytes, value)
                                   : readValue<double>(data + 1, size - 1, sizeof(double), value);
    if (complete) checkValue(value, separator);
    return 0;
}

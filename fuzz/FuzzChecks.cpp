#include "FuzzChecks.h"

#include "core/Errors.h"
#include "core/numbers/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace led::fuzz {

namespace {

// Rounding to 18 digits and then half up to 15 moves a value by at most
// 0.5005 units of its 15th digit, which is 5.005E-15 of a value whose first
// digit is 1; the margin covers reading the text back in extended precision.
constexpr Extended kShownRelativeError = 5.01e-15L;

} // namespace

DecimalSeparator fixedSeparator(int index)
{
    static const DecimalSeparator separators[kFixedSeparatorCount] = {
        DecimalSeparator("."), DecimalSeparator(","), DecimalSeparator("\u066B")};
    return separators[index];
}

void failCheck(std::string_view what, std::string_view detail)
{
    std::fprintf(stderr, "check failed: %.*s [%.*s]\n", static_cast<int>(what.size()), what.data(),
                 static_cast<int>(detail.size()), detail.data());
    std::abort();
}

void checkShownTextReadsBack(Extended value, const DecimalSeparator& separator)
{
    const std::string shown = formatNumber(value, separator);
    Extended readBack = 0;
    try {
        readBack = parseNumber(shown, separator);
    } catch (const EConvertError&) {
        failCheck("a shown number reads back", shown);
    }
    check(formatNumber(readBack, separator) == shown, "a shown number read back shows the same", shown);
    check(std::fabs(readBack - value) <= kShownRelativeError * std::fabs(value),
          "a shown number lies within 15 digits of the value", shown);
}

} // namespace led::fuzz

#include "core/display/RotationTiming.h"

#include "core/Errors.h"
#include "core/numbers/Extended.h"
#include "core/numbers/NumberText.h"

#include <cmath>


namespace led {

namespace {

// Decimal constants enter as their nearest extended values, which are the
// correctly rounded quotients of the integers below on every host.
const Extended kSecondsPerMinute = 60;
// 2 * pi with pi taken as 3.14, as the display's makers measure their circle.
const Extended kTwoPi = Extended{628} / 100;
const Extended kMicrosecondsPerSecond = 1000000;

// The floating-point faults are checked on the values themselves rather than
// read from the FPU's status flags, which the optimiser is free to move.

Extended checkedQuotient(Extended dividend, Extended divisor)
{
    if (divisor == 0) {
        if (dividend == 0) throw EInvalidOp();
        throw EZeroDivide();
    }
    const Extended quotient = dividend / divisor;
    if (isInfinite(quotient)) throw EOverflow();
    return quotient;
}

Extended checkedProduct(Extended a, Extended b)
{
    const Extended product = a * b;
    if (isInfinite(product)) throw EOverflow();
    return product;
}

double checkedToDouble(Extended value)
{
    const double rounded = static_cast<double>(value);
    if (std::isinf(rounded)) throw EOverflow();
    return rounded;
}

} // namespace

RotationTiming computeTiming(std::string_view speedText, std::string_view radiusText,
                             const DecimalSeparator& separator)
{
    RotationTiming timing;
    const Extended speed = parseNumber(speedText, separator);
    timing.revolutionTime = checkedToDouble(checkedQuotient(kSecondsPerMinute, speed));
    const Extended radius = parseNumber(radiusText, separator);
    timing.circumference = checkedToDouble(checkedProduct(radius, kTwoPi));
    timing.pointCount = checkedToDouble(checkedQuotient(timing.circumference, kDotSpacingMm));
    const Extended periodSeconds = checkedQuotient(timing.revolutionTime, timing.pointCount);
    timing.pointPeriod = checkedToDouble(checkedProduct(periodSeconds, kMicrosecondsPerSecond));
    return timing;
}

} // namespace led

/*
 * Turns doubles into display text by trimming and localising what the decimal formatter returns;
 * no state is kept between calls.
 */
#include "core/numbers/FigureText.h"

#include "core/numbers/DoubleText.h"

#include <cmath>

namespace led {

std::string figureText(double value, int decimals, const DecimalSeparator& separator)
{
    if (std::isnan(value)) return "?";
    if (std::isinf(value)) return value < 0 ? "-∞" : "∞";
    std::string text = fixedDoubleText(value, decimals);
    const std::size_t point = text.find('.');
    // Without a point, as with zero decimals, trailing zeros belong to the whole number: 100 must
    // not become 1.
    if (point != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
        if (text.size() > point) text.replace(point, 1, separator.text());
    }
    return text == "-0" ? "0" : text;
}

std::string shortestText(double value)
{
    return shortestDoubleText(value);
}

} // namespace led

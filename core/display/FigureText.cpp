/*
 * Writes doubles as text, either rounded and trimmed for display or in the shortest form that
 * reads back to the same value.
 */
#include "core/display/FigureText.h"

#include <charconv>
#include <cmath>

namespace led {

std::string figureText(double value, int decimals, const DecimalSeparator& separator)
{
    if (std::isnan(value)) return "?";
    if (std::isinf(value)) return value < 0 ? "-∞" : "∞";
    // Room for any double in fixed notation: 309 whole digits, sign, point and the decimals.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    const std::size_t point = text.find('.');
    // With no decimals there is no point, so 100 keeps its zeros; 2.500 becomes 2.5 and 3.000
    // becomes 3.
    if (point != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
        if (text.size() > point) text.replace(point, 1, separator.text());
    }
    // At two decimals -0.001 is trimmed to "-0".
    return text == "-0" ? "0" : text;
}

std::string shortestText(double value)
{
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

} // namespace led

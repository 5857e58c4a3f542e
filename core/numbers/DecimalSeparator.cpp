#include "core/numbers/DecimalSeparator.h"

#include "core/Utf8Characters.h"

#include <stdexcept>

namespace led {

namespace {

bool isOneUtf8Character(std::string_view text)
{
    if (text.empty()) return false;
    const Utf8Character first = firstUtf8Character(text);
    return !isMalformed(first) && first.bytes.size() == text.size();
}

bool clashesWithNumberSyntax(std::string_view text)
{
    if (text.size() != 1) return false;
    const char c = text[0];
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == ' ' || c == 'E' || c == 'e';
}

} // namespace

DecimalSeparator DecimalSeparator::dot() { return DecimalSeparator("."); }

DecimalSeparator DecimalSeparator::localeOrDot(std::string_view localeUtf8Text)
{
    if (!isOneUtf8Character(localeUtf8Text) || clashesWithNumberSyntax(localeUtf8Text)) return dot();
    return DecimalSeparator(localeUtf8Text);
}

DecimalSeparator::DecimalSeparator(std::string_view utf8Character)
{
    if (!isOneUtf8Character(utf8Character) || clashesWithNumberSyntax(utf8Character)) {
        throw std::invalid_argument("a decimal separator must be one character that is not part of a number");
    }
    text_ = std::string(utf8Character);
}

} // namespace led

#include "core/numbers/DecimalSeparator.h"

#include <stdexcept>

namespace led {

namespace {

// Length of the UTF-8 sequence that starts with lead, or 0 if lead cannot
// start one.
std::size_t utf8SequenceLength(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

bool isOneUtf8Character(std::string_view text)
{
    if (text.empty()) return false;
    const std::size_t length = utf8SequenceLength(static_cast<unsigned char>(text[0]));
    if (length == 0 || length != text.size()) return false;
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return false;
    }
    return true;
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

#include "core/numbers/DecimalSeparator.h"

#include "core/ControlCharacters.h"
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

// A separator must be seen where it stands: a newline would split a number
// over two lines, an ESC would act on the terminal, U+202E would turn the
// number around, a BOM or U+200D would not show at all.
bool isUnseen(std::string_view oneCharacter)
{
    const char32_t c = firstUtf8Character(oneCharacter).codePoint;
    return isControlCharacter(c) || isInvisibleFormatCharacter(c);
}

bool clashesWithNumberSyntax(std::string_view text)
{
    if (text.size() != 1) return false;
    const char c = text[0];
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == ' ' || c == 'E' || c == 'e';
}

bool isUsable(std::string_view text)
{
    return isOneUtf8Character(text) && !isUnseen(text) && !clashesWithNumberSyntax(text);
}

} // namespace

DecimalSeparator DecimalSeparator::dot() { return DecimalSeparator("."); }

DecimalSeparator DecimalSeparator::localeOrDot(std::string_view localeUtf8Text)
{
    if (!isUsable(localeUtf8Text)) return dot();
    return DecimalSeparator(localeUtf8Text);
}

DecimalSeparator DecimalSeparator::ofLocale(std::string_view localeUtf8Text)
{
    if (localeUtf8Text.empty()) return dot();
    return localeOrDot(firstUtf8Character(localeUtf8Text).bytes);
}

DecimalSeparator::DecimalSeparator(std::string_view utf8Character)
{
    if (!isUsable(utf8Character)) {
        throw std::invalid_argument("a decimal separator must be one character that is not part of a number");
    }
    text_ = std::string(utf8Character);
}

} // namespace led

/*
 * Chooses the noun form from the last two digits of the count's magnitude, then puts the signed
 * number in front of the chosen word.
 */
#include "core/RussianPlural.h"

namespace led {

RussianPluralForm russianPluralForm(std::int64_t count)
{
    // Through the unsigned type the magnitude of the most negative count is
    // defined too.
    const std::uint64_t magnitude =
        count < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
    const std::uint64_t lastTwo = magnitude % 100;
    const std::uint64_t last = magnitude % 10;
    // This test must precede those on the last digit: 111 ends in 11 and takes Many, though its
    // last digit alone would give One.
    if (lastTwo >= 11 && lastTwo <= 14) return RussianPluralForm::Many;
    if (last == 1) return RussianPluralForm::One;
    if (last >= 2 && last <= 4) return RussianPluralForm::Few;
    return RussianPluralForm::Many;
}

std::string russianCount(std::int64_t count, const RussianNoun& noun)
{
    std::string_view word = noun.many;
    switch (russianPluralForm(count)) {
    case RussianPluralForm::One: word = noun.one; break;
    case RussianPluralForm::Few: word = noun.few; break;
    case RussianPluralForm::Many: break;
    }
    // The number keeps its sign although the form ignores it: -2 is written with the few form.
    return std::to_string(count) + " " + std::string(word);
}

} // namespace led

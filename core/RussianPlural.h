#pragma once
// Russian nouns after a number: "1 строка", "2 строки", "5 строк",
// "11 строк", "21 строка". The form follows the last two digits, so the
// front ends need no plural rules of their own.

#include <cstdint>
#include <string>
#include <string_view>

namespace led {

enum class RussianPluralForm {
    One,  // 1, 21, 31 … but not 11, 111: "строка"
    Few,  // 2–4, 22–24 … but not 12–14: "строки"
    Many, // 0, 5–20, 25–30 …: "строк"
};

// The form for count; a negative count takes the form of its magnitude.
RussianPluralForm russianPluralForm(std::int64_t count);

// The words for one count in their three forms.
struct RussianNoun {
    std::string_view one;
    std::string_view few;
    std::string_view many;
};

// count in decimal, a space and the noun in its form: "91 строка".
std::string russianCount(std::int64_t count, const RussianNoun& noun);

} // namespace led

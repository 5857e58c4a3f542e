#pragma once
// Several texts named in one message, each in quotes, separated by commas:
// the characters a font has no glyph for, say. Each front end quotes as its
// language does.

#include <string>
#include <string_view>
#include <vector>

namespace led {

// The marks around each quoted text.
struct QuoteMarks {
    std::string_view open;
    std::string_view close;
};

// Russian guillemets, as the window writes: «a», «b».
inline constexpr QuoteMarks kGuillemets{"«", "»"};
// ASCII apostrophes, as the command line writes: 'a', 'b'.
inline constexpr QuoteMarks kApostrophes{"'", "'"};

// items in order, each between marks, joined by ", "; empty for no items.
// The items are taken as they are: escaping them for a terminal is the
// caller's business.
std::string quotedList(const std::vector<std::string>& items, QuoteMarks marks);

} // namespace led

/*
 * Reads the decimal point of the C library's locale, decodes it character by character into UTF-8
 * and makes a DecimalSeparator of it, or a dot when that fails.
 */
#include "cli/LocaleSeparator.h"

#include "core/Utf8Characters.h"

#include <clocale>
#include <cstring>
#include <cwchar>

namespace led::cli {

std::optional<std::string> localeTextToUtf8(const char* localeText)
{
    static_assert(sizeof(wchar_t) == 4, "wchar_t is expected to hold UCS-4 code points, as on glibc");
    if (localeText == nullptr) return std::nullopt;
    std::string utf8;
    std::mbstate_t state{};
    const char* in = localeText;
    std::size_t left = std::strlen(localeText);
    while (left > 0) {
        wchar_t c = 0;
        const std::size_t used = std::mbrtowc(&c, in, left, &state);
        // mbrtowc reports an invalid sequence as (size_t)-1 and a cut-off one as (size_t)-2, both
        // larger than left can be, so one comparison catches them before in moves.
        if (used == 0 || used > left) return std::nullopt; // an embedded NUL, an invalid or a cut-off sequence
        if (!led::appendUtf8(utf8, static_cast<char32_t>(c))) return std::nullopt;
        in += used;
        left -= used;
    }
    return utf8;
}

DecimalSeparator localeDecimalSeparator()
{
    const std::lconv* conventions = std::localeconv();
    const std::optional<std::string> text = conventions ? localeTextToUtf8(conventions->decimal_point) : std::nullopt;
    return text ? DecimalSeparator::ofLocale(*text) : DecimalSeparator::dot();
}

} // namespace led::cli

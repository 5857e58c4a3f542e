#include "cli/LocaleSeparator.h"

#include <clocale>
#include <cstring>
#include <cwchar>

namespace led::cli {

namespace {

// Appends code point c (as glibc's wchar_t holds it, UCS-4) in UTF-8.
bool appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        if (c >= 0xD800 && c <= 0xDFFF) return false;
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x110000) {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        return false;
    }
    return true;
}

} // namespace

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
        if (used == 0 || used > left) return std::nullopt; // an embedded NUL, an invalid or a cut-off sequence
        if (!appendUtf8(utf8, static_cast<char32_t>(c))) return std::nullopt;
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

/*
 * Shortening comes before escaping, so the 40-byte limit counts the raw text and the escaped quote
 * may be longer.
 */
#include "core/EchoText.h"

#include "core/TerminalText.h"

namespace led {

namespace {

bool isContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

} // namespace

std::string shortenedQuote(std::string_view text)
{
    if (text.size() <= kLongestQuote) return std::string(text);
    // Byte 40 is the first one dropped; if it continues a character, the cut moves back to that
    // character's lead byte.
    std::size_t end = kLongestQuote;
    while (end > 0 && isContinuationByte(text[end])) --end;
    return std::string(text.substr(0, end)) + "...";
}

std::string echoText(std::string_view text) { return escapeControlCharacters(shortenedQuote(text)); }

} // namespace led

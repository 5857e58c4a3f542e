/*
 * Walks the text one UTF-8 character at a time and either copies its bytes or writes an escape in
 * their place. Classification is left to the character helpers; the local functions only format.
 */
#include "core/TerminalText.h"

#include "core/ControlCharacters.h"
#include "core/Utf8Characters.h"

#include <cstddef>

namespace led {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void appendHex(std::string& out, unsigned value, int digits)
{
    // Digits are written from the highest down: 0x1b with two digits takes shift 4 for "1", then
    // shift 0 for "b".
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kHexDigits[(value >> shift) & 0xF];
}

void appendEscapedByte(std::string& out, unsigned char byte)
{
    switch (byte) {
    case '\t': out += "\\t"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    default: out += "\\x"; appendHex(out, byte, 2); return;
    }
}

// \uHHHH, or \UHHHHHHHH past the first 65536 code points.
void appendCodePoint(std::string& out, char32_t codePoint)
{
    constexpr char32_t kFirstBeyondFourDigits = 0x10000;
    const bool shortForm = codePoint < kFirstBeyondFourDigits;
    out += shortForm ? "\\u" : "\\U";
    appendHex(out, static_cast<unsigned>(codePoint), shortForm ? 4 : 8);
}

} // namespace

std::string escapeControlCharacters(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const Utf8Character character = firstUtf8Character(text);
        const auto firstByte = static_cast<unsigned char>(character.bytes[0]);
        if (isMalformed(character) || isAsciiControlCharacter(character.codePoint)) {
            appendEscapedByte(out, firstByte);
        } else if (isControlCharacter(character.codePoint) || isInvisibleFormatCharacter(character.codePoint)) {
            appendCodePoint(out, character.codePoint);
        } else {
            out.append(character.bytes);
        }
        // A decoded character spans at least one byte, even a malformed one, so the loop moves on
        // each time and ends.
        text.remove_prefix(character.bytes.size());
    }
    return out;
}

} // namespace led

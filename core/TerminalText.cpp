#include "core/TerminalText.h"

#include "core/Utf8Characters.h"

#include <cstddef>

namespace led {

namespace {

constexpr char32_t kFirstPrintable = 0x20;
constexpr char32_t kDelete = 0x7F;
constexpr char32_t kFirstC1 = 0x80;
constexpr char32_t kLastC1 = 0x9F;
constexpr char kHexDigits[] = "0123456789abcdef";

void appendHex(std::string& out, unsigned value, int digits)
{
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

} // namespace

std::string escapeControlCharacters(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const Utf8Character character = firstUtf8Character(text);
        const auto firstByte = static_cast<unsigned char>(character.bytes[0]);
        if (isMalformed(character) || character.codePoint < kFirstPrintable || character.codePoint == kDelete) {
            appendEscapedByte(out, firstByte);
        } else if (character.codePoint >= kFirstC1 && character.codePoint <= kLastC1) {
            out += "\\u";
            appendHex(out, static_cast<unsigned>(character.codePoint), 4);
        } else {
            out.append(character.bytes);
        }
        text.remove_prefix(character.bytes.size());
    }
    return out;
}

} // namespace led

/*
 * Decodes and encodes UTF-8 by hand under one shared set of limits. firstUtf8Character does the
 * decoding, and utf8Characters repeats it over a whole text, moving on by the bytes each character
 * spans. A malformed byte is carried as kMalformedCharacter with a one-byte view, which
 * isMalformed recognises and readableCharacter shows in hexadecimal. The views point into the
 * caller's text, which must outlive them.
 */
#include "core/Utf8Characters.h"

#include "core/ControlCharacters.h"

#include <cstdio>

namespace led {

namespace {

// The limits of the sequences that Unicode allows (RFC 3629): the smallest
// value each length may hold, the surrogates, and the last code point.
constexpr char32_t kSmallestTwoByteValue = 0x80;
constexpr char32_t kSmallestThreeByteValue = 0x800;
constexpr char32_t kSmallestFourByteValue = 0x10000;
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;
constexpr char32_t kLastCodePoint = 0x10FFFF;

unsigned char byteAt(std::string_view text, std::size_t i) { return static_cast<unsigned char>(text[i]); }

// The length of the sequence a lead byte starts, 0 for a byte that cannot
// start one.
std::size_t sequenceLength(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

bool isSurrogate(char32_t value) { return value >= kFirstSurrogate && value <= kLastSurrogate; }

bool isWellFormed(char32_t value, std::size_t length)
{
    // Indexed by sequence length; the first two entries only fill the places of lengths 0 and 1.
    static constexpr char32_t kSmallest[] = {0, 0, kSmallestTwoByteValue, kSmallestThreeByteValue,
                                             kSmallestFourByteValue};
    // Rejects overlong forms: the bytes C0 80 decode to 0, below the 0x80 that two bytes must
    // reach.
    if (value < kSmallest[length]) return false;
    if (isSurrogate(value)) return false;
    return value <= kLastCodePoint;
}

// The bits a continuation byte carries, and its mark.
constexpr int kContinuationBits = 6;
constexpr char32_t kContinuationMask = 0x3F;
constexpr char32_t kContinuationMark = 0x80;

char continuationByte(char32_t codePoint, int shift)
{
    return static_cast<char>(kContinuationMark | ((codePoint >> shift) & kContinuationMask));
}

} // namespace

bool appendUtf8(std::string& text, char32_t codePoint)
{
    // Checked before anything is appended, so text is unchanged when the result is false.
    if (isSurrogate(codePoint) || codePoint > kLastCodePoint) return false;
    if (codePoint < kSmallestTwoByteValue) {
        text += static_cast<char>(codePoint);
    } else if (codePoint < kSmallestThreeByteValue) {
        text += static_cast<char>(0xC0 | (codePoint >> kContinuationBits));
        text += continuationByte(codePoint, 0);
    } else if (codePoint < kSmallestFourByteValue) {
        // The lead byte takes the bits above the lowest twelve: U+20AC gives E2, then the
        // continuation bytes 82 and AC.
        text += static_cast<char>(0xE0 | (codePoint >> (2 * kContinuationBits)));
        text += continuationByte(codePoint, kContinuationBits);
        text += continuationByte(codePoint, 0);
    } else {
        text += static_cast<char>(0xF0 | (codePoint >> (3 * kContinuationBits)));
        text += continuationByte(codePoint, 2 * kContinuationBits);
        text += continuationByte(codePoint, kContinuationBits);
        text += continuationByte(codePoint, 0);
    }
    return true;
}

Utf8Character firstUtf8Character(std::string_view text)
{
    // Every failure below returns this one-byte result, so the next read starts at the following
    // byte and can find a valid character there.
    const Utf8Character malformed{kMalformedCharacter, text.substr(0, 1)};
    const std::size_t length = sequenceLength(byteAt(text, 0));
    // The length is checked against the text first, so the loop below cannot read past the end of
    // a truncated sequence.
    if (length == 0 || length > text.size()) return malformed;
    if (length == 1) return {byteAt(text, 0), text.substr(0, 1)};
    // The mask strips the length mark from the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four.
    char32_t value = byteAt(text, 0) & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byteAt(text, i) & 0xC0) != 0x80) return malformed;
        value = (value << 6) | (byteAt(text, i) & 0x3F);
    }
    // Can be judged only now, since overlong forms, surrogates and values past the last code point
    // all have correct byte patterns.
    if (!isWellFormed(value, length)) return malformed;
    return {value, text.substr(0, length)};
}

std::vector<Utf8Character> utf8Characters(std::string_view text)
{
    std::vector<Utf8Character> characters;
    while (!text.empty()) {
        characters.push_back(firstUtf8Character(text));
        text.remove_prefix(characters.back().bytes.size());
    }
    return characters;
}

bool isMalformed(const Utf8Character& character)
{
    // The size settles it: a real U+FFFD in the text has the same code point but takes three
    // bytes.
    return character.codePoint == kMalformedCharacter && character.bytes.size() == 1;
}

std::string readableCharacter(const Utf8Character& character)
{
    // The longest text for a decoded character, "U+10FFFF", needs nine bytes with its terminating
    // zero.
    char buffer[16];
    if (isMalformed(character)) {
        std::snprintf(buffer, sizeof buffer, "\\x%02X", static_cast<unsigned>(byteAt(character.bytes, 0)));
        return buffer;
    }
    // Neither a control nor an invisible character has a picture of its own.
    if (isControlCharacter(character.codePoint) || isInvisibleFormatCharacter(character.codePoint)) {
        std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(character.codePoint));
        return buffer;
    }
    return std::string(character.bytes);
}

} // namespace led

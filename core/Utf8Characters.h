#pragma once
// UTF-8 text split into its characters: for laying text out glyph by glyph,
// naming the characters that could not be drawn, checking that a separator is
// one character and writing control characters out in messages; and a code
// point written as UTF-8, for a character that arrives as a number (an XML
// character reference, a wide character of the C library).

#include <string>
#include <string_view>
#include <vector>

namespace led {

// Stands for a byte that does not start a well-formed UTF-8 sequence.
inline constexpr char32_t kMalformedCharacter = U'\uFFFD';

struct Utf8Character {
    char32_t codePoint; // kMalformedCharacter for a malformed byte
    std::string_view bytes;
};

// The character at the start of text, which must not be empty; a malformed
// sequence (see below) gives kMalformedCharacter for its first byte alone.
Utf8Character firstUtf8Character(std::string_view text);

// True for the stand-in of a malformed byte (not for a well-formed U+FFFD).
bool isMalformed(const Utf8Character& character);

// The characters of text in order. A malformed sequence (a stray
// continuation byte, a truncated sequence, an overlong form, a surrogate or a
// value past U+10FFFF) gives one kMalformedCharacter per byte it spends, so
// nothing of the text is lost and the rest is still read.
std::vector<Utf8Character> utf8Characters(std::string_view text);

// How a user is shown the character in a message: itself when it is
// printable, "U+000A" for a control character, "\xFF" for a malformed byte.
std::string readableCharacter(const Utf8Character& character);

// Appends codePoint to text in UTF-8 and returns true; appends nothing and
// returns false for a value UTF-8 does not hold: a surrogate (U+D800 to
// U+DFFF) or a value past U+10FFFF. What it writes, utf8Characters reads back.
bool appendUtf8(std::string& text, char32_t codePoint);

} // namespace led

#pragma once
// The characters a message must not show as they are, because they act on
// the text around them instead of being seen: the control characters, which
// a terminal obeys (an escape sequence recolours it, a CR overwrites the
// line), and the invisible format characters, which reorder or hide text
// (U+202E turns the rest of a line around, U+200D or a BOM inside a word
// cannot be seen at all). Every front end and message asks these two.

namespace led {

// C0 (U+0000 ... U+001F), DEL (U+007F) and C1 (U+0080 ... U+009F).
bool isControlCharacter(char32_t c);

// A control character of ASCII: C0 or DEL, one byte in UTF-8.
bool isAsciiControlCharacter(char32_t c);

// The bidirectional controls (U+061C, U+200E, U+200F, U+202A ... U+202E,
// U+2066 ... U+2069), the zero-width and joining characters (U+200B ...
// U+200D, U+2060 ... U+2064, U+FEFF, the BOM), the line and paragraph
// separators (U+2028, U+2029), the soft hyphen (U+00AD) and the other
// invisible format characters of Unicode (U+180E, U+206A ... U+206F,
// U+FFF9 ... U+FFFB, U+1D173 ... U+1D17A, U+E0001, U+E0020 ... U+E007F).
bool isInvisibleFormatCharacter(char32_t c);

} // namespace led

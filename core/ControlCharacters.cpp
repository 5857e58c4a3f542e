#include "core/ControlCharacters.h"

namespace led {

namespace {

struct CharacterRange {
    char32_t first;
    char32_t last;
};

// The first character that is not C0, DEL and the C1 range (Unicode's
// general category Cc).
constexpr char32_t kFirstPrintableAscii = 0x20;
constexpr char32_t kDelete = 0x7F;
constexpr CharacterRange kC1{0x80, 0x9F};

// Unicode's format characters (general category Cf) that show nothing, and
// the two separators that break a line where a message has none.
constexpr CharacterRange kInvisibleFormatCharacters[] = {
    {0x00AD, 0x00AD},   // soft hyphen
    {0x061C, 0x061C},   // Arabic letter mark
    {0x180E, 0x180E},   // Mongolian vowel separator
    {0x200B, 0x200F},   // zero-width space, non-joiner, joiner; left-to-right and right-to-left marks
    {0x2028, 0x202E},   // line and paragraph separators; bidirectional embeddings and overrides
    {0x2060, 0x2064},   // word joiner and invisible operators
    {0x2066, 0x206F},   // bidirectional isolates; deprecated format characters
    {0xFEFF, 0xFEFF},   // zero-width no-break space, the byte order mark
    {0xFFF9, 0xFFFB},   // interlinear annotation
    {0x1D173, 0x1D17A}, // musical formatting
    {0xE0001, 0xE0001}, // language tag
    {0xE0020, 0xE007F}, // tag characters
};

bool isWithin(char32_t c, CharacterRange range) { return c >= range.first && c <= range.last; }

} // namespace

bool isAsciiControlCharacter(char32_t c) { return c < kFirstPrintableAscii || c == kDelete; }

bool isControlCharacter(char32_t c) { return isAsciiControlCharacter(c) || isWithin(c, kC1); }

bool isInvisibleFormatCharacter(char32_t c)
{
    for (const CharacterRange& range : kInvisibleFormatCharacters) {
        if (isWithin(c, range)) return true;
    }
    return false;
}

} // namespace led

/*
 * Checks how led::escapeControlCharacters writes out characters that would steer a terminal or
 * stay invisible, and that it leaves other text alone. Each row pairs a raw text with the text to
 * be shown, and one parameterized test compares them.
 */
#include "core/TerminalText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct EscapeCase {
    std::string name;
    std::string text;
    std::string shown;
};

// Prints the row's name, so that gtest's own description of a parameter does not hold raw control
// characters.
void PrintTo(const EscapeCase& escapeCase, std::ostream* out) { *out << escapeCase.name; }

class Escape : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(Escape, ShowsControlCharactersWrittenOut)
{
    EXPECT_EQ(led::escapeControlCharacters(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Escape,
    ::testing::Values(
        EscapeCase{"PrintableAsciiUnchanged", "'abc' is not a valid floating point value.",
                   "'abc' is not a valid floating point value."},
        EscapeCase{"BackslashUnchanged", "C:\\x1b", "C:\\x1b"},
        EscapeCase{"Empty", "", ""},
        EscapeCase{"EscapeSequence", "'\x1b[31mred' is", "'\\x1b[31mred' is"},
        EscapeCase{"CarriageReturn", "\"\r\" is neither", "\"\\r\" is neither"},
        EscapeCase{"TabAndNewline", "a\tb\nc", "a\\tb\\nc"},
        EscapeCase{"Nul", std::string("a\0b", 3), "a\\x00b"},
        EscapeCase{"BellAndUnitSeparator", "\x07\x1f", "\\x07\\x1f"},
        EscapeCase{"Delete", "\x7f", "\\x7f"},
        EscapeCase{"C1InUtf8", "\xc2\x9b" "31m \xc2\x80 \xc2\x9f", "\\u009b31m \\u0080 \\u009f"},
        EscapeCase{"LoneC1Byte", "\x9b" "31m", "\\x9b31m"},
        EscapeCase{"InvalidUtf8Bytes", "\xff\xfe", "\\xff\\xfe"},
        EscapeCase{"OverlongSlash", "\xc0\xaf", "\\xc0\\xaf"},
        EscapeCase{"Surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        EscapeCase{"CutShortCharacter", "\xd0", "\\xd0"},
        EscapeCase{"RightToLeftOverride", "'abc\xe2\x80\xaetxt.exe'", "'abc\\u202etxt.exe'"},
        EscapeCase{"ZeroWidthJoinerAndByteOrderMarkInsideARow", "#\xe2\x80\x8d#\xef\xbb\xbf#",
                   "#\\u200d#\\ufeff#"},
        EscapeCase{"IsolatesAndLineSeparator", "\xe2\x81\xa6" "a\xe2\x81\xa9\xe2\x80\xa8", "\\u2066a\\u2069\\u2028"},
        EscapeCase{"TagCharacterPastTheFirstPlane", "\xf3\xa0\x81\x81", "\\U000e0041"},
        EscapeCase{"CyrillicUnchanged", "Сгенирировать", "Сгенирировать"},
        EscapeCase{"NoBreakSpaceAndArabicSeparatorUnchanged", "\xc2\xa0\xd9\xab", "\xc2\xa0\xd9\xab"},
        EscapeCase{"FourByteCharacterUnchanged", "\xf0\x9f\x92\xa1", "\xf0\x9f\x92\xa1"}),
    [](const auto& info) { return info.param.name; });

} // namespace

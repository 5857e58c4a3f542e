/*
 * Checks UTF-8 both ways: splitting a text into characters, and appending one code point to a
 * text. The decoding test rebuilds three views from the same characters, namely code points,
 * readable forms and raw bytes, and compares each with its row. The encoding test then decodes
 * what was written, so the two directions must agree.
 */
#include "core/Utf8Characters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct DecodeCase {
    const char* name;
    std::string text;
    std::u32string codePoints;
    std::vector<std::string> readable;
};

class Utf8Decoding : public testing::TestWithParam<DecodeCase> {};

// Joining the characters' bytes must give the input back, so malformed input may change the code
// points but loses nothing.
TEST_P(Utf8Decoding, SplitsIntoCharactersAndKeepsEveryByte)
{
    const DecodeCase& c = GetParam();
    const std::vector<led::Utf8Character> characters = led::utf8Characters(c.text);
    std::u32string codePoints;
    std::vector<std::string> readable;
    std::string bytes;
    for (const led::Utf8Character& character : characters) {
        codePoints += character.codePoint;
        readable.push_back(led::readableCharacter(character));
        bytes += character.bytes;
    }
    EXPECT_EQ(codePoints, c.codePoints);
    EXPECT_EQ(readable, c.readable);
    EXPECT_EQ(bytes, c.text);
}

// A malformed byte and a genuine EF BF BD share this code point, so it cannot tell them apart. The
// readable form does: the genuine character stands as itself, a bad byte as \x80 or the like.
constexpr char32_t kBad = led::kMalformedCharacter;

// Each malformed byte becomes a character of its own: the encoded surrogate ED A0 80 gives three,
// not one. After a cut sequence decoding resumes at the next byte, so E2 82 41 gives two bad bytes
// and then A. The literals before A are split because A is itself a hex digit.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8Decoding,
    testing::Values(DecodeCase{"Empty", "", U"", {}},
                    DecodeCase{"OneToFourBytes", "aЖ€😀", U"aЖ€😀", {"a", "Ж", "€", "😀"}},
                    DecodeCase{"ControlCharacters", "\n\x7F", U"\n\x7F", {"U+000A", "U+007F"}},
                    DecodeCase{"InvisibleFormatCharacters", "\u202E\u200D\uFEFF\u00AD",
                               U"\u202E\u200D\uFEFF\u00AD", {"U+202E", "U+200D", "U+FEFF", "U+00AD"}},
                    DecodeCase{"StrayContinuation", "\x80" "A", {kBad, U'A'}, {"\\x80", "A"}},
                    DecodeCase{"Overlong", "\xC0\xAF", {kBad, kBad}, {"\\xC0", "\\xAF"}},
                    DecodeCase{"Surrogate", "\xED\xA0\x80", {kBad, kBad, kBad}, {"\\xED", "\\xA0", "\\x80"}},
                    DecodeCase{"PastTheLastCodePoint", "\xF4\x90\x80\x80", {kBad, kBad, kBad, kBad},
                               {"\\xF4", "\\x90", "\\x80", "\\x80"}},
                    DecodeCase{"TruncatedAtTheEnd", "b\xE2\x82", {U'b', kBad, kBad}, {"b", "\\xE2", "\\x82"}},
                    DecodeCase{"CutByAnAsciiByte", "\xE2\x82" "A", {kBad, kBad, U'A'}, {"\\xE2", "\\x82", "A"}},
                    DecodeCase{"ReplacementCharacterItself", "\xEF\xBF\xBD", {kBad}, {"\xEF\xBF\xBD"}}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

// Code points written as UTF-8: each length at its edges, and the values
// UTF-8 does not hold, which append nothing.
struct EncodeCase {
    const char* name;
    char32_t codePoint;
    std::string bytes; // empty: refused
};

class Utf8Encoding : public testing::TestWithParam<EncodeCase> {};

TEST_P(Utf8Encoding, WritesTheBytesThatDecodeBackOrRefuses)
{
    const EncodeCase& c = GetParam();
    // Starting from a text that is not empty shows that bytes are added at the end, and that a
    // refusal leaves the text as it was.
    std::string text = "x";
    EXPECT_EQ(led::appendUtf8(text, c.codePoint), !c.bytes.empty());
    EXPECT_EQ(text, "x" + c.bytes);
    if (c.bytes.empty()) return;
    const std::vector<led::Utf8Character> characters = led::utf8Characters(c.bytes);
    // ASSERT ends the test here, since front() on an empty vector is undefined.
    ASSERT_EQ(characters.size(), 1u);
    EXPECT_EQ(characters.front().codePoint, c.codePoint);
}

// Nul needs the counted constructor: a plain "\0" would make an empty string, which the test takes
// for a refusal. At the two-byte edge, 0x7FF splits into 11111 and 111111, giving DF BF.
INSTANTIATE_TEST_SUITE_P(
    CodePoints, Utf8Encoding,
    testing::Values(EncodeCase{"Nul", U'\0', std::string(1, '\0')},
                    EncodeCase{"LastOneByte", 0x7F, "\x7F"},
                    EncodeCase{"FirstTwoBytes", 0x80, "\xC2\x80"},
                    EncodeCase{"Cyrillic", U'Ж', "Ж"},
                    EncodeCase{"LastTwoBytes", 0x7FF, "\xDF\xBF"},
                    EncodeCase{"FirstThreeBytes", 0x800, "\xE0\xA0\x80"},
                    EncodeCase{"BeforeTheSurrogates", 0xD7FF, "\xED\x9F\xBF"},
                    EncodeCase{"FirstSurrogate", 0xD800, ""},
                    EncodeCase{"LastSurrogate", 0xDFFF, ""},
                    EncodeCase{"AfterTheSurrogates", 0xE000, "\xEE\x80\x80"},
                    EncodeCase{"LastThreeBytes", 0xFFFF, "\xEF\xBF\xBF"},
                    EncodeCase{"FirstFourBytes", 0x10000, "\xF0\x90\x80\x80"},
                    EncodeCase{"LargestCodePoint", 0x10FFFF, "\xF4\x8F\xBF\xBF"},
                    EncodeCase{"PastTheLargest", 0x110000, ""},
                    EncodeCase{"LargestValue", 0xFFFFFFFF, ""}),
    [](const testing::TestParamInfo<EncodeCase>& info) { return std::string(info.param.name); });

} // namespace

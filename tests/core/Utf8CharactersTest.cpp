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

constexpr char32_t kBad = led::kMalformedCharacter;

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

} // namespace

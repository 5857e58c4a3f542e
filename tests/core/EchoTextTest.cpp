/*
 * Checks how echoText shortens a text and makes it visible. The cut comes first, at 40 bytes of
 * the original or just before a UTF-8 letter that would be split, and is marked with "...";
 * invisible and malformed bytes in what remains are then written as escapes.
 */
#include "core/EchoText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct EchoCase {
    std::string name;
    std::string text;
    std::string shown;
};

// GoogleTest finds this through the type's namespace and prints the name instead of the struct's
// raw bytes.
void PrintTo(const EchoCase& echoCase, std::ostream* out) { *out << echoCase.name; }

std::string times(int count, const std::string& text)
{
    std::string out;
    for (int i = 0; i < count; ++i) out += text;
    return out;
}

const std::string kYa = "\xd1\x8f"; // я, two bytes

class Echo : public ::testing::TestWithParam<EchoCase> {};

TEST_P(Echo, CutsAtFortyBytesThenWritesOutWhatCannotBeSeen)
{
    EXPECT_EQ(led::echoText(GetParam().text), GetParam().shown);
}

// "a" and 20 two-byte letters make 41 bytes; a cut at 40 would halve the last letter, so 39 bytes
// stay. The escape is not counted: 39 letters and \x7f fill the 40 bytes, yet show as 43
// characters before the dots.
INSTANTIATE_TEST_SUITE_P(
    Cases, Echo,
    ::testing::Values(
        EchoCase{"Empty", "", ""},
        EchoCase{"ShortNameUnchanged", "pattern.txt", "pattern.txt"},
        EchoCase{"FortyBytesUnchanged", std::string(40, 'a'), std::string(40, 'a')},
        EchoCase{"FortyOneBytesCut", std::string(41, 'a'), std::string(40, 'a') + "..."},
        EchoCase{"TenMegabytesCut", std::string(10'000'000, '9'), std::string(40, '9') + "..."},
        EchoCase{"TwentyCyrillicLettersUnchanged", times(20, kYa), times(20, kYa)},
        EchoCase{"CutBetweenCyrillicLetters", times(21, kYa), times(20, kYa) + "..."},
        EchoCase{"CutBeforeALetterItWouldSplit", "a" + times(20, kYa), "a" + times(19, kYa) + "..."},
        EchoCase{"RightToLeftOverrideInAName", "abc\xe2\x80\xaetxt.exe", "abc\\u202etxt.exe"},
        EchoCase{"ControlCharacterCountedBeforeItIsWrittenOut", std::string(39, 'a') + "\x7f" + "bcd",
                 std::string(39, 'a') + "\\x7f..."},
        EchoCase{"OverrideBeyondTheCutLeftOut", std::string(40, 'a') + "\xe2\x80\xae", std::string(40, 'a') + "..."},
        EchoCase{"ZeroWidthSpaceAndNewline", "1500\xe2\x80\x8b\n", "1500\\u200b\\n"},
        EchoCase{"MalformedByteWrittenOut", "name\xff.txt", "name\\xff.txt"}),
    [](const auto& info) { return info.param.name; });

} // namespace

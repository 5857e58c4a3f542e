/*
 * Checks when messageForDisplay closes a message with a period: when its last byte is coded above
 * "." (46). A digit such as "2" (50) gets one, while ")" (41), "!" (33) and a trailing space (32)
 * do not, and an empty message stays empty.
 */
#include "core/ErrorText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DisplayCase {
    std::string message;
    std::string shown;
};

class MessageForDisplay : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(MessageForDisplay, AppendsAPeriodOnlyAfterCharactersCodedAboveIt)
{
    EXPECT_EQ(led::messageForDisplay(GetParam().message), GetParam().shown);
}

// The Cyrillic message ends in byte 0xB0, 176 unsigned; as a signed char it would be -80 and get
// no period.
INSTANTIATE_TEST_SUITE_P(
    Messages, MessageForDisplay,
    ::testing::Values(DisplayCase{"'abc' is not a valid floating point value", "'abc' is not a valid floating point value."},
                      DisplayCase{"I/O error 112", "I/O error 112."},
                      DisplayCase{"Ends with a slash/", "Ends with a slash/."}, // "/" is 47
                      DisplayCase{"Already a sentence.", "Already a sentence."},
                      DisplayCase{"Ends in a minus -", "Ends in a minus -"}, // "-" is 45
                      DisplayCase{"(in brackets)", "(in brackets)"},
                      DisplayCase{"Loud!", "Loud!"},
                      DisplayCase{"Trailing space ", "Trailing space "},
                      DisplayCase{"Ошибка", "Ошибка."}, // UTF-8 bytes count as unsigned
                      DisplayCase{"", ""}));

} // namespace

/*
 * Checks the notices given after code is copied or written to a file: the line count with its
 * noun, and the file name made fit to show.
 */
#include "core/files/CodeFileNotices.h"

#include <gtest/gtest.h>

#include <string>

using led::Language;

namespace {

struct NoticeCase {
    std::string name;
    std::string code;
    Language language;
    std::string notice;
};

// googletest finds this by argument-dependent lookup and prints a failing case by its name.
void PrintTo(const NoticeCase& noticeCase, std::ostream* out) { *out << noticeCase.name; }

class Copied : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(Copied, CountsTheLinesInTheLanguagesNoun)
{
    EXPECT_EQ(led::codeCopiedNotice(GetParam().code, GetParam().language), GetParam().notice);
}

// Line feeds are what counts, so "x" has 0 lines. Russian needs three noun forms, here for 1, 14
// and 22.
INSTANTIATE_TEST_SUITE_P(
    Cases, Copied,
    ::testing::Values(NoticeCase{"OneLine", "delay_ms(5);\r\n", Language::Russian, "Код скопирован: 1 строка"},
                      NoticeCase{"FourteenLines", std::string(14, '\n'), Language::Russian, "Код скопирован: 14 строк"},
                      NoticeCase{"TwentyTwoLines", std::string(22, '\n'), Language::Russian,
                                 "Код скопирован: 22 строки"},
                      NoticeCase{"EnglishOneLine", "x\n", Language::English, "Code copied: 1 line"},
                      NoticeCase{"EnglishNoLineEnd", "x", Language::English, "Code copied: 0 lines"}),
    [](const auto& info) { return info.param.name; });

TEST(Written, NamesTheFileCutAndWrittenOut)
{
    EXPECT_EQ(led::codeWrittenNotice("input.txt", Language::Russian), "Код записан в файл input.txt.");
    // U+202E would reverse the display of the text after it, so it is written out as an escape.
    EXPECT_EQ(led::codeWrittenNotice("in\xe2\x80\xaetxt.exe", Language::English), "Code written to in\\u202etxt.exe.");
    // 40 of the 50 letters are kept; the four dots are the cut's three and the sentence's full
    // stop.
    EXPECT_EQ(led::codeWrittenNotice(std::string(50, 'a'), Language::English),
              "Code written to " + std::string(40, 'a') + "....");
}

} // namespace

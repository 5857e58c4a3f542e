// The text dialog's notes, as the window and the web page show them, and the
// same facts in English. Each glyph of the dot font is 5 columns wide with a
// column between glyphs.

#include "core/pattern/TextLayoutNotes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using led::Language;

namespace {

struct NoteCase {
    std::string name;
    std::string text;
    int startColumn;
    Language language;
    std::vector<std::string> notes;
};

class TextNotes : public ::testing::TestWithParam<NoteCase> {};

TEST_P(TextNotes, SayWhatTheTextTakesAndWhatItLacks)
{
    const NoteCase& c = GetParam();
    EXPECT_EQ(led::textLayoutNotes(led::renderText(c.text, c.startColumn), c.startColumn, c.language), c.notes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextNotes,
    ::testing::Values(
        NoteCase{"FitsInRussian", "AB", 0, Language::Russian, {"Столбцов: 11 из 40."}},
        NoteCase{"FitsFromAColumnInEnglish", "AB", 29, Language::English, {"Columns: 11 of 11."}},
        // From column 35 "AB" needs 11 columns where 5 are left: "B" is cut.
        NoteCase{"WiderThanTheGridInRussian", "AB", 35, Language::Russian,
                 {"Текст шире сетки: нужно столбцов — 11, до края — 5; не поместилось: «B»."}},
        NoteCase{"WiderThanTheGridInEnglish", "AB", 35, Language::English,
                 {"the text needs 11 columns from column 36, 6 more than there are; 'B' does not fit"}},
        NoteCase{"UnknownCharactersQuotedInRussian", "A☺", 0, Language::Russian,
                 {"Столбцов: 11 из 40.", "Нет знака для «☺»: вместо него рамка."}}),
    [](const auto& info) { return info.param.name; });

} // namespace

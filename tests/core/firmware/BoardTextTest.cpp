#include "core/firmware/BoardText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using led::Language;

struct NoteCase {
    std::string board;
    Language language;
    std::string text;
};

// A board names the chip and the clock it fixes, at its own clock; a bare
// chip says nothing, since its clock is chosen beside it.
TEST(BoardText, ABoardNamesTheChipAndClockItFixes)
{
    const std::vector<NoteCase> cases = {
        {"uno", Language::Russian, "Микроконтроллер и частоту задаёт плата: ATmega328P, 16 МГц."},
        {"pro-mini-3v3", Language::Russian, "Микроконтроллер и частоту задаёт плата: ATmega328P, 8 МГц."},
        {"nano-old", Language::English, "The board fixes the chip and its clock: ATmega328P, 16 MHz."},
        {"atmega8", Language::Russian, ""},
        {"atmega328p", Language::English, ""},
    };
    for (const NoteCase& c : cases) {
        const led::BoardChoice* board = led::findBoard(c.board);
        ASSERT_NE(board, nullptr) << c.board;
        EXPECT_EQ(led::boardFixedChoiceText(*board, c.language), c.text) << c.board;
    }
}

} // namespace

/*
 * Checks the table of boards and the lookups built on it. One test pins the table's rows and their
 * order, and the others go from a name, a chip or a signature to a row or a chip's name. Rows and
 * chips are often compared by address, so the lookups have to hand out entries of the one shared
 * table, not copies.
 */
#include "core/firmware/Boards.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A clock of 0 with an empty bootloader stands for a bare chip, whose clock the row does not fix.
struct BoardRow {
    std::string name;
    std::string mmcu;
    std::uint32_t clockHz;
    std::string bootloader;
    std::uint32_t baud;
    std::uint32_t bootloaderBytes;
};

// What builders' boards are, as the Arduino core's boards.txt has them.
TEST(Boards, EachBoardCarriesItsChipClockAndBootloader)
{
    // Rows are compared by position, so a board added or moved in the table has to be added or
    // moved here too.
    const std::vector<BoardRow> expected = {
        {"uno", "atmega328p", 16'000'000, "arduino", 115200, 512},
        {"nano", "atmega328p", 16'000'000, "arduino", 115200, 2048},
        {"nano-old", "atmega328p", 16'000'000, "arduino-old", 57600, 2048},
        {"pro-mini-5v", "atmega328p", 16'000'000, "arduino-old", 57600, 2048},
        {"pro-mini-3v3", "atmega328p", 8'000'000, "arduino-old", 57600, 2048},
        {"atmega8", "atmega8", 0, "", 0, 0},
        {"atmega88", "atmega88", 0, "", 0, 0},
        {"atmega168", "atmega168", 0, "", 0, 0},
        {"atmega328p", "atmega328p", 0, "", 0, 0},
    };
    // Stops the test on a different count, since the loop below indexes both lists with the same
    // number.
    ASSERT_EQ(led::boards().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const led::BoardChoice& board = led::boards()[i];
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(board.name, expected[i].name);
        EXPECT_EQ(board.mmcu, expected[i].mmcu);
        EXPECT_EQ(board.clockHz, expected[i].clockHz);
        EXPECT_EQ(board.bootloader, expected[i].bootloader);
        EXPECT_EQ(board.bootloaderBaud, expected[i].baud);
        EXPECT_EQ(board.bootloaderBytes, expected[i].bootloaderBytes);
        EXPECT_EQ(led::chipOf(board).mmcu, expected[i].mmcu);
        EXPECT_EQ(led::isBareChip(board), expected[i].clockHz == 0);
        EXPECT_FALSE(board.english.empty());
        EXPECT_FALSE(board.russian.empty());
        // Compares addresses: the lookup must return this very row, which also fails if an earlier
        // row has the same name.
        EXPECT_EQ(led::findBoard(board.name), &board);
    }
}

TEST(Boards, TheUnoIsTheDefaultOfEveryProgram)
{
    EXPECT_EQ(led::defaultBoard().name, "uno");
    EXPECT_EQ(&led::chipOf(led::defaultBoard()), &led::defaultChip());
    EXPECT_EQ(led::FirmwareOptions{}.chip, &led::defaultChip());
    EXPECT_EQ(led::FirmwareOptions{}.clockHz, led::defaultBoard().clockHz);
}

TEST(Boards, AreFoundByNameInAnyCaseAndEveryChipHasItsBareRow)
{
    EXPECT_EQ(led::findBoard("Pro-Mini-3V3")->clockHz, 8'000'000U);
    // The start of a name is not enough: two rows begin with pro-mini, and neither is chosen.
    EXPECT_EQ(led::findBoard("pro-mini"), nullptr);
    EXPECT_EQ(led::findBoard(""), nullptr);
    // Goes from chip to bare row and back to the same chip, so a chip added without its bare row
    // fails here.
    for (const led::ChipChoice& chip : led::chips()) {
        const led::BoardChoice& bare = led::bareBoardOf(chip);
        EXPECT_TRUE(led::isBareChip(bare));
        EXPECT_EQ(&led::chipOf(bare), &chip);
    }
}

TEST(Boards, AChipIsCarriedByTheBoardsOfItsRows)
{
    std::vector<std::string> names;
    for (const led::BoardChoice* board : led::boardsWithChip("atmega328p")) names.emplace_back(board->name);
    EXPECT_EQ(names, (std::vector<std::string>{"uno", "nano", "nano-old", "pro-mini-5v", "pro-mini-3v3"}));
    // The chip's own bare row does not count as a board that carries it.
    EXPECT_TRUE(led::boardsWithChip("atmega8").empty());
    std::vector<std::string> arduino;
    for (const led::BoardChoice& board : led::arduinoBoards()) arduino.emplace_back(board.name);
    // The two lists agree only while each Arduino board in the table carries an ATmega328P; a
    // board with another chip would part them.
    EXPECT_EQ(arduino, names);
}

TEST(Boards, ASignatureNamesTheChipItBelongsTo)
{
    // The 0x prefix and the case of the digits do not matter. Chips that no row above carries,
    // such as the ATmega2560, are named too. All zeros, all ones, two bytes instead of three, a
    // digit that is not hexadecimal and an empty text give an empty name.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"0x1e950f", "ATmega328P"}, {"1E950F", "ATmega328P"}, {"0x1e9514", "ATmega328"}, {"0x1e9307", "ATmega8"},
        {"0x1e930a", "ATmega88"},   {"0x1e9406", "ATmega168"}, {"0x1e940b", "ATmega168P"}, {"0x1e9801", "ATmega2560"},
        {"0x000000", ""},           {"0xffffff", ""},          {"0x1e95", ""},            {"0x1e950g", ""},
        {"", ""},
    };
    for (const auto& [signature, chip] : cases) EXPECT_EQ(led::chipNameOfSignature(signature), chip) << signature;
}

} // namespace

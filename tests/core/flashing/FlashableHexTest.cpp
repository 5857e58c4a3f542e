// A .hex file judged before avrdude writes it: Intel HEX, a program in it,
// and within the flash a program may take on the board with the programmer.
#include "core/flashing/FlashableHex.h"

#include "core/firmware/IntelHex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// A program of bytes from address, as avr-objcopy would write it.
std::string programHex(std::uint32_t bytes, std::uint32_t address = 0)
{
    const std::vector<led::HexSegment> segments{{address, std::vector<std::uint8_t>(bytes, 0x0C)}};
    return led::writeIntelHex(segments);
}

struct HexCase {
    const char* what;
    std::string hex;
    const char* board;
    const char* programmer;
    led::Language language;
    std::string refusal; // empty: it may be flashed
};

TEST(FlashableHex, IsIntelHexWithAProgramThatFitsBelowTheBootloader)
{
    // ":10000000" + 16 bytes + checksum + LF.
    constexpr std::size_t kRecordLine = 44;
    const std::vector<led::HexSegment> withEeprom{{0, std::vector<std::uint8_t>(100, 0x0C)},
                                                  {0x810000, std::vector<std::uint8_t>(4, 0x01)}};
    const std::string eepromLeftIn = led::writeIntelHex(withEeprom);
    const HexCase cases[] = {
        {"not Intel HEX", "HELLO\n", "uno", "arduino", led::Language::English,
         "Cannot flash a.hex: it is not an Intel HEX file (Intel HEX line 1: does not start with ':')."},
        {"cut short after two records", programHex(64).substr(0, 2 * kRecordLine), "uno", "arduino",
         led::Language::English, "Cannot flash a.hex: it is not an Intel HEX file (Intel HEX: no end-of-file record)."},
        {"no program", ":00000001FF\n", "uno", "arduino", led::Language::English,
         "Cannot flash a.hex: it holds no program."},
        {"up to the Uno's bootloader", programHex(32256), "uno", "arduino", led::Language::English, ""},
        {"a byte into the Uno's bootloader", programHex(32257), "uno", "arduino", led::Language::English,
         "Cannot flash a.hex: its program reaches 32257 bytes into the flash, but through the Arduino Uno's "
         "bootloader a program takes at most 32256 bytes (the bootloader keeps the top 512)."},
        // The Uno's size would pass; the Nano's fuses keep four times as much.
        {"into a Nano's bootloader", programHex(30721), "nano", "arduino-old", led::Language::Russian,
         "Не удаётся прошить a.hex: его программа занимает 30721 байт флеш-памяти, а через загрузчик Arduino Nano "
         "можно записать не больше 30720 байт (остальные 2048 занимает загрузчик)."},
        {"a Nano on the ISP header takes the whole flash", programHex(32768), "nano", "usbasp",
         led::Language::English, ""},
        {"past the ATmega328P's flash", programHex(32769), "pro-mini-3v3", "usbtiny", led::Language::English,
         "Cannot flash a.hex: its program reaches 32769 bytes into the flash, more than the ATmega328P's 32768 "
         "bytes."},
        {"past a bare ATmega8's flash", programHex(16, 8184), "atmega8", "usbasp", led::Language::English,
         "Cannot flash a.hex: its program reaches 8200 bytes into the flash, more than the ATmega8's 8192 bytes."},
        // A bare chip's boot section is unknown: avrdude's verify judges it.
        {"a bare ATmega328P through a bootloader", programHex(32768), "atmega328p", "arduino",
         led::Language::English, ""},
        // avr-objcopy without -R .eeprom puts the EEPROM at 0x810000.
        {"EEPROM data left in", eepromLeftIn, "uno", "arduino", led::Language::English,
         "Cannot flash a.hex: its program reaches 8454148 bytes into the flash, more than the ATmega328P's 32768 "
         "bytes."},
    };
    for (const HexCase& c : cases) {
        const led::BoardChoice* board = led::findBoard(c.board);
        ASSERT_NE(board, nullptr) << c.what;
        EXPECT_EQ(led::flashableHexRefusal(c.hex, "a.hex", *board, *led::findProgrammer(c.programmer), c.language),
                  c.refusal)
            << c.what;
    }
}

} // namespace

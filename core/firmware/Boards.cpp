#include "core/firmware/Boards.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <stdexcept>

namespace led {

namespace {

// Arduino AVR core's boards.txt (build.mcu, build.f_cpu, upload.speed):
// optiboot on the Uno and the current Nano at 115200 baud; the old
// ATmegaBOOT of the Nano before 2018 and of both Pro Minis at 57600.
constexpr std::uint32_t kOptibootBaud = 115200;
constexpr std::uint32_t kAtmegaBootBaud = 57600;
// The boot sections their high fuses set (bootloader.high_fuses; the flash
// less upload.maximum_size): 0xDE on the Uno, 256 words; 0xDA on the Nanos
// and Pro Minis, 1024 words, also under the Nano's optiboot.
constexpr std::uint32_t kUnoBootSectionBytes = 512;
constexpr std::uint32_t kBootSectionBytes = 2048;
constexpr std::uint32_t kBoardClockHz = 16'000'000;
constexpr std::uint32_t kLowVoltageClockHz = 8'000'000; // the 3.3 V Pro Mini's resonator

constexpr std::array kBoardRows = {
    BoardChoice{"uno", "Arduino Uno", "Arduino Uno", "atmega328p", kBoardClockHz, "arduino", kOptibootBaud,
                kUnoBootSectionBytes},
    BoardChoice{"nano", "Arduino Nano", "Arduino Nano", "atmega328p", kBoardClockHz, "arduino", kOptibootBaud,
                kBootSectionBytes},
    BoardChoice{"nano-old", "Arduino Nano, old bootloader (before 2018)", "Arduino Nano, старый загрузчик (до 2018 г.)",
                "atmega328p", kBoardClockHz, "arduino-old", kAtmegaBootBaud, kBootSectionBytes},
    BoardChoice{"pro-mini-5v", "Arduino Pro Mini 5 V, 16 MHz", "Arduino Pro Mini 5 В, 16 МГц", "atmega328p",
                kBoardClockHz, "arduino-old", kAtmegaBootBaud, kBootSectionBytes},
    BoardChoice{"pro-mini-3v3", "Arduino Pro Mini 3.3 V, 8 MHz", "Arduino Pro Mini 3,3 В, 8 МГц", "atmega328p",
                kLowVoltageClockHz, "arduino-old", kAtmegaBootBaud, kBootSectionBytes},
    BoardChoice{"atmega8", "ATmega8, bare chip", "ATmega8, отдельный микроконтроллер", "atmega8", 0, "", 0, 0},
    BoardChoice{"atmega88", "ATmega88, bare chip", "ATmega88, отдельный микроконтроллер", "atmega88", 0, "", 0, 0},
    BoardChoice{"atmega168", "ATmega168, bare chip", "ATmega168, отдельный микроконтроллер", "atmega168", 0, "", 0, 0},
    BoardChoice{"atmega328p", "ATmega328P, bare chip", "ATmega328P, отдельный микроконтроллер", "atmega328p", 0, "",
                0, 0},
};

struct Relative {
    std::uint32_t signature;
    std::string_view chip;
};

// Chips a board may carry in place of one of chips(), and the other Arduino
// boards' chips, with their data sheets' signature bytes.
constexpr std::array kRelatives = {
    Relative{0x1e930f, "ATmega88P"}, Relative{0x1e940b, "ATmega168P"}, Relative{0x1e9514, "ATmega328"},
    Relative{0x1e9205, "ATmega48"},  Relative{0x1e920a, "ATmega48P"},  Relative{0x1e9516, "ATmega328PB"},
    Relative{0x1e9587, "ATmega32U4"}, Relative{0x1e9801, "ATmega2560"},
};

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Six hex digits, with or without "0x"; none for anything else.
std::optional<std::uint32_t> signatureBytes(std::string_view text)
{
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text.remove_prefix(2);
    if (text.size() != 6) return std::nullopt;
    std::uint32_t bytes = 0;
    for (const char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
        bytes = bytes << 4 | static_cast<std::uint32_t>(digit);
    }
    return bytes;
}

} // namespace

std::span<const BoardChoice> boards() { return kBoardRows; }

std::span<const BoardChoice> arduinoBoards()
{
    const auto firstBare = std::find_if(kBoardRows.begin(), kBoardRows.end(), isBareChip);
    return {kBoardRows.data(), static_cast<std::size_t>(firstBare - kBoardRows.begin())};
}

const BoardChoice& defaultBoard() { return kBoardRows.front(); }

const BoardChoice* findBoard(std::string_view name)
{
    const auto* row = std::find_if(kBoardRows.begin(), kBoardRows.end(),
                                   [&](const BoardChoice& board) { return sameIgnoringCase(board.name, name); });
    return row == kBoardRows.end() ? nullptr : row;
}

const ChipChoice& chipOf(const BoardChoice& board)
{
    for (const ChipChoice& chip : chips())
        if (chip.mmcu == board.mmcu) return chip;
    throw std::logic_error("a board row names a chip that chips() lacks");
}

const BoardChoice& bareBoardOf(const ChipChoice& chip)
{
    for (const BoardChoice& board : kBoardRows)
        if (isBareChip(board) && board.mmcu == chip.mmcu) return board;
    throw std::logic_error("a chip without its bare row");
}

std::vector<const BoardChoice*> boardsWithChip(std::string_view mmcu)
{
    std::vector<const BoardChoice*> found;
    for (const BoardChoice& board : kBoardRows)
        if (!isBareChip(board) && board.mmcu == mmcu) found.push_back(&board);
    return found;
}

std::string_view chipNameOfSignature(std::string_view signature)
{
    const std::optional<std::uint32_t> bytes = signatureBytes(signature);
    if (!bytes) return {};
    for (const ChipChoice& chip : chips())
        if (chip.signature == *bytes) return chip.name;
    for (const Relative& relative : kRelatives)
        if (relative.signature == *bytes) return relative.chip;
    return {};
}

} // namespace led

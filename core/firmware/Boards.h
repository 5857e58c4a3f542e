#pragma once
// The boards a display is built on, as a builder names them: each carries a
// chip at a fixed clock and a bootloader that avrdude reaches over a serial
// port at a fixed speed. The bare chips follow, with the clock and the
// programmer left to choose. The first row, the Uno, is the default of every
// front end.
//
// The chips' signatures, as avrdude reads them, name what a flashing run
// found on a board, also for the relatives of the chips that programs are
// written for.

#include "core/firmware/FirmwareOptions.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace led {

struct BoardChoice {
    std::string_view name; // on the command line
    std::string_view english;
    std::string_view russian;
    std::string_view mmcu; // the chip, as ChipChoice::mmcu
    // The clock the board runs at; 0 for a bare chip, whose clock is chosen.
    std::uint32_t clockHz;
    // The bootloader's programmer (Programmers.h's name) and its serial speed;
    // empty and 0 for a bare chip, flashed with any programmer.
    std::string_view bootloader;
    std::uint32_t bootloaderBaud;
    // The top of the flash that the board's fuses keep for the bootloader
    // (BOOTSZ), which a program written through it must stay below; 0 for a
    // bare chip.
    std::uint32_t bootloaderBytes;
};

// uno, nano, nano-old, pro-mini-5v, pro-mini-3v3, then one bare row for each
// of chips(), in chips()' order.
std::span<const BoardChoice> boards();
// The rows before the bare chips: the Arduino boards alone.
std::span<const BoardChoice> arduinoBoards();
const BoardChoice& defaultBoard();
// nullptr when no row has that name (case does not matter).
const BoardChoice* findBoard(std::string_view name);

inline bool isBareChip(const BoardChoice& board) { return board.clockHz == 0; }
const ChipChoice& chipOf(const BoardChoice& board);
// The bare row of a chip.
const BoardChoice& bareBoardOf(const ChipChoice& chip);

// The boards (not bare chips) that carry the chip of that avr-gcc name.
std::vector<const BoardChoice*> boardsWithChip(std::string_view mmcu);

// The chip avrdude reads that signature from ("0x1e950f", "1e950f", any
// case), for chips() and their relatives a board may carry instead
// (ATmega328, ATmega168P, ATmega88P, ATmega48...); empty for any other.
std::string_view chipNameOfSignature(std::string_view signature);

} // namespace led

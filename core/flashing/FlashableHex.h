#pragma once
// A .hex file checked before avrdude is asked to write it: Intel HEX, with a
// program in it that fits the chip's flash, below the bootloader when it is
// written through one.

#include "core/firmware/Boards.h"
#include "core/flashing/Programmers.h"
#include "core/sentences/Language.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace led {

// The bytes of flash, from address 0, that a program written with programmer
// into board may take: the whole flash through a USB programmer (on the ISP
// header, which also replaces the bootloader); below the boot section the
// board's fuses keep, through a bootloader. A bare chip's fuses are not
// known here, so through a bootloader it is offered its whole flash too, and
// a program that reaches into the boot section fails avrdude's verify.
std::uint32_t writableFlashBytes(const BoardChoice& board, const Programmer& programmer);

// Why hex (the text of the file named fileName) cannot be written into board
// with programmer, as a sentence in language: not Intel HEX, no program in
// it, or more than writableFlashBytes. Empty when it can.
std::string flashableHexRefusal(std::string_view hex, std::string_view fileName, const BoardChoice& board,
                                const Programmer& programmer, Language language);

} // namespace led

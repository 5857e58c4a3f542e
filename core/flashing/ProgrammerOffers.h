#pragma once
// The programmers a flashing dialog offers for the chip a .hex is built for,
// each with the caption it is listed under, so that the window and the web
// page list the same rows in the same words, and name them so in their
// sentences.

#include "core/firmware/Boards.h"
#include "core/firmware/FirmwareOptions.h"
#include "core/flashing/Programmers.h"
#include "core/sentences/Language.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace led {

struct ProgrammerOffer {
    const Programmer* programmer;
    std::string caption;
    // The speed the bootloader of that chip's boards listens at (the serial
    // rows); none for a USB programmer.
    std::optional<std::uint32_t> baud;
};

// In programmers()' order: the Arduino bootloader only where a board with the
// chip has one (the ATmega168 boards' bootloader has one speed, so one row),
// the USB programmers wherever avrdude knows the part. None for a chip
// avrdude is not asked about.
std::vector<ProgrammerOffer> programmerOffers(const ChipChoice& chip, Language language);

// The caption programmer is listed under for chip.
std::string programmerCaption(const Programmer& programmer, const ChipChoice& chip, Language language);

// The board's own bootloader: the row a flashing dialog preselects, and the
// one the command line's --flash arduino stands for on that board. nullptr
// for a bare chip, which has none of its own.
const Programmer* bootloaderOf(const BoardChoice& board);

} // namespace led

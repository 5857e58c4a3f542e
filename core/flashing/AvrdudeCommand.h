#pragma once
// The avrdude command that writes a .hex into a chip's flash and verifies it:
// the chip's signature is always checked (never -F), and the Arduino
// bootloader is tried fewer times than avrdude's ten, so that a board that
// does not answer is reported in seconds rather than a minute.

#include "core/flashing/Programmers.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace led {

struct FlashRequest {
    const Programmer* programmer = nullptr;
    std::string mmcu;    // avr-gcc's -mmcu of the .hex's chip
    std::string port;    // the serial port of a bootloader programmer; unused by a USB one
    std::string hexFile; // the .hex to write
};

// The argument vector, "avrdude" first; for the process runner, no shell.
std::vector<std::string> avrdudeArguments(const FlashRequest& request);

// How long avrdude keeps trying to reach the bootloader before it gives up
// on a board that does not answer; none for a USB programmer, which avrdude
// finds or misses at once.
std::optional<std::chrono::milliseconds> bootloaderWait(const FlashRequest& request);

} // namespace led

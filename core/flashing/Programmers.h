#pragma once
// The programmers a display builder owns, as avrdude names them: the Arduino
// bootloader over a serial port (at the speed the board's bootloader was
// built for) and three USB programmers for the ISP header.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace led {

struct Programmer {
    std::string_view name;    // on the command line
    std::string_view avrdude; // avrdude's -c
    // The serial speed of the Arduino bootloader on an ATmega328P board; none
    // for a USB programmer, which needs no port.
    std::optional<std::uint32_t> baud;
    std::string_view english;
    std::string_view russian;
};

// arduino, arduino-old, usbasp, usbtiny, avrispmkii, in that order.
std::span<const Programmer> programmers();
const Programmer* findProgrammer(std::string_view name);

inline bool needsPort(const Programmer& programmer) { return programmer.baud.has_value(); }

// avrdude's -p for a chip's avr-gcc -mmcu name ("atmega328p" -> "m328p");
// empty for a chip avrdude is not asked about here.
std::string_view avrdudePart(std::string_view mmcu);

// The serial speed for the bootloader on that chip: the ATmega168 boards'
// bootloader (Diecimila, old Nano) talks at 19200, whichever entry was
// chosen. None for a USB programmer.
std::optional<std::uint32_t> bootloaderBaud(const Programmer& programmer, std::string_view mmcu);

} // namespace led

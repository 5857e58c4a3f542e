#include "core/flashing/Programmers.h"

#include <algorithm>
#include <array>

namespace led {

namespace {

// The speeds of the Arduino boards' bootloaders (boards.txt of the Arduino
// AVR core: upload.speed): optiboot on the Uno and the new Nano, the old
// ATmegaBOOT on the Nano before 2018 and the Pro Minis, and the ATmega168
// boards.
constexpr std::uint32_t kOptibootBaud = 115200;
constexpr std::uint32_t kOldBootloaderBaud = 57600;
constexpr std::uint32_t kAtmega168BootloaderBaud = 19200;

constexpr std::array kProgrammers{
    Programmer{"arduino", "arduino", kOptibootBaud, "Arduino bootloader (Uno, Nano), 115200 baud",
               "Загрузчик Arduino (Uno, Nano), 115200 бод"},
    Programmer{"arduino-old", "arduino", kOldBootloaderBaud, "Arduino bootloader (Pro Mini, Nano before 2018), 57600 baud",
               "Загрузчик Arduino (Pro Mini, Nano до 2018 г.), 57600 бод"},
    Programmer{"usbasp", "usbasp", std::nullopt, "USBasp", "USBasp"},
    Programmer{"usbtiny", "usbtiny", std::nullopt, "USBtinyISP", "USBtinyISP"},
    Programmer{"avrispmkii", "avrispmkII", std::nullopt, "AVRISP mkII", "AVRISP mkII"},
};

struct Part {
    std::string_view mmcu;
    std::string_view avrdude;
};

// avrdude.conf's part ids.
constexpr std::array kParts{
    Part{"atmega8", "m8"},
    Part{"atmega88", "m88"},
    Part{"atmega168", "m168"},
    Part{"atmega328p", "m328p"},
};

} // namespace

std::span<const Programmer> programmers() { return kProgrammers; }

const Programmer* findProgrammer(std::string_view name)
{
    const auto* found = std::find_if(kProgrammers.begin(), kProgrammers.end(),
                                     [&](const Programmer& programmer) { return programmer.name == name; });
    return found == kProgrammers.end() ? nullptr : found;
}

std::string_view avrdudePart(std::string_view mmcu)
{
    const auto* found =
        std::find_if(kParts.begin(), kParts.end(), [&](const Part& part) { return part.mmcu == mmcu; });
    return found == kParts.end() ? std::string_view() : found->avrdude;
}

std::optional<std::uint32_t> bootloaderBaud(const Programmer& programmer, std::string_view mmcu)
{
    if (!programmer.baud) return std::nullopt;
    return mmcu == "atmega168" ? kAtmega168BootloaderBaud : *programmer.baud;
}

} // namespace led

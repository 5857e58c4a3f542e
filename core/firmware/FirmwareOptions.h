#pragma once
// The choices a firmware program is written with, each as one table that the
// window, the command line and the tests list alike. Every table's first row
// is the default, but for the chip: the default is the Uno's (Boards.h).

#include "core/display/DiscChoices.h"
#include "core/sentences/Catalogue.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace led {

// What the program is written as.
enum class FirmwareTarget {
    CProgram,      // main.c for avr-gcc and avr-libc
    ArduinoSketch, // a .ino for the Arduino core, writing the port registers itself
};

// When each pass of the columns starts.
enum class PassStart {
    FreeRunning, // one pass after the other, like the code file's lines
    IndexPulse,  // on a falling edge at INT0 (PD2), from a Hall sensor or an IR gate
};

struct FirmwareTargetChoice {
    FirmwareTarget target;
    std::string_view name;        // on the command line
    std::string_view english;
    std::string_view russian;
    std::string_view defaultFile; // the name a save offers
};

struct ChipChoice {
    std::string_view name; // as the data sheet writes it, also on the command line (any case)
    std::string_view mmcu; // avr-gcc's -mmcu
    std::uint32_t maxClockHz;
    // The three signature bytes a programmer reads (0x1e950f), the flash and
    // what one page write of it takes; 0 for a chip not in chips().
    std::uint32_t signature = 0;
    std::uint32_t flashBytes = 0;
    std::uint32_t flashPageBytes = 0;
};

struct ClockChoice {
    std::uint32_t hz; // F_CPU, also on the command line
    std::string_view english;
    std::string_view russian;
};

struct PassStartChoice {
    PassStart start;
    std::string_view name; // on the command line
    std::string_view english;
    std::string_view russian;
};

struct LastColumnChoice {
    LastColumn lastColumn;
    SentenceKey sentence; // the choice as an option names it
};

std::span<const FirmwareTargetChoice> firmwareTargets();
// All have PB0 ... PB4 and PD6, PD7 for the rows and INT0 on PD2.
std::span<const ChipChoice> chips();
// The ATmega328P, the chip of the Uno and the Nano.
const ChipChoice& defaultChip();
std::span<const ClockChoice> clocks();
std::span<const PassStartChoice> passStarts();
std::span<const LastColumnChoice> lastColumnChoices();
// The choice of lastColumn as an option names it: "Гасить последний столбец
// после его задержки".
std::string lastColumnText(LastColumn lastColumn, Language language);

struct FirmwareOptions {
    FirmwareTarget target = FirmwareTarget::CProgram;
    const ChipChoice* chip = &defaultChip();
    std::uint32_t clockHz = clocks()[0].hz;
    PassStart start = PassStart::FreeRunning;
    LastColumn lastColumn = LastColumn::LitThroughClosingBlock;
};

// Look-ups by the command line's names; nullptr when there is none.
const FirmwareTargetChoice* findFirmwareTarget(std::string_view name);
const ChipChoice* findChip(std::string_view name); // case does not matter
const ClockChoice* findClock(std::uint32_t hz);
const PassStartChoice* findPassStart(std::string_view name);

} // namespace led

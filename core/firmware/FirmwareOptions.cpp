/*
 * Holds the tables of choices for a firmware program and the functions that list them and look
 * rows up. The public functions hand out views of these constant tables or pointers into them, so
 * the caller frees nothing and a row can be kept by address, as the options do with their chip.
 * The look-ups share findRow, and a name or clock that is not listed gives a null pointer rather
 * than an error. Row order matters to callers that take a default by position.
 */
#include "core/firmware/FirmwareOptions.h"

#include "core/sentences/Catalogue.h"

#include <algorithm>
#include <array>

namespace led {

namespace {

const std::array kTargets = {
    FirmwareTargetChoice{FirmwareTarget::CProgram, "c", "C program for avr-gcc (main.c)",
                         "Программа на C для avr-gcc (main.c)", "main.c"},
    FirmwareTargetChoice{FirmwareTarget::ArduinoSketch, "arduino", "Arduino sketch (.ino)", "Скетч Arduino (.ino)",
                         "ledcodegen.ino"},
};

// Maximum clocks from the data sheets: the ATmega8 (not the 8L) runs at up
// to 16 MHz, the ATmega88, 168 and 328P at up to 20 MHz at 4.5 to 5.5 V.
constexpr std::uint32_t kMega8MaxClockHz = 16'000'000;
constexpr std::uint32_t kMega88FamilyMaxClockHz = 20'000'000;

// Signatures, flash and page sizes from the data sheets ("Signature Bytes",
// "Page Size"), as avrdude.conf has them too.
const std::array kChips = {
    ChipChoice{"ATmega8", "atmega8", kMega8MaxClockHz, 0x1e9307, 8 * 1024, 64},
    ChipChoice{"ATmega88", "atmega88", kMega88FamilyMaxClockHz, 0x1e930a, 8 * 1024, 64},
    ChipChoice{"ATmega168", "atmega168", kMega88FamilyMaxClockHz, 0x1e9406, 16 * 1024, 128},
    ChipChoice{"ATmega328P", "atmega328p", kMega88FamilyMaxClockHz, 0x1e950f, 32 * 1024, 128},
};

// The clocks these boards and chips commonly run at.
const std::array kClocks = {
    ClockChoice{16'000'000, "16 MHz (crystal; Arduino Uno, Nano)", "16 МГц (кварц; Arduino Uno, Nano)"},
    ClockChoice{20'000'000, "20 MHz (crystal)", "20 МГц (кварц)"},
    ClockChoice{12'000'000, "12 MHz (crystal)", "12 МГц (кварц)"},
    ClockChoice{8'000'000, "8 MHz (internal RC or crystal)", "8 МГц (встроенный RC или кварц)"},
    ClockChoice{1'000'000, "1 MHz (internal RC as delivered)", "1 МГц (встроенный RC, как с завода)"},
};

const std::array kPassStarts = {
    PassStartChoice{PassStart::FreeRunning, "none", "free-running, like the code file's lines",
                    "сразу один за другим, как строки input.txt"},
    PassStartChoice{PassStart::IndexPulse, "int0", "on an index pulse at INT0 (PD2, falling edge)",
                    "по импульсу датчика на INT0 (PD2, спад)"},
};

// These rows hold a key into the sentence catalogue instead of the two texts, so lastColumnText
// asks the catalogue for the wording.
const std::array kLastColumns = {
    LastColumnChoice{LastColumn::LitThroughClosingBlock, SentenceKey::LastColumnLitThroughClosingBlock},
    LastColumnChoice{LastColumn::Closed, SentenceKey::LastColumnClosed},
};

// ASCII letters only, whatever the locale: the names are the data sheets'.
bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // The sizes are compared first because std::equal is given no end for b: with a shorter b it
    // would read past its last character. It also keeps "ATmega8" from matching "ATmega88".
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// Gives the address of the first row that matches, or nullptr. The address points into the table
// passed in, so the table must outlive it; the tables above last as long as the program.
template <typename Table, typename Matches>
const typename Table::value_type* findRow(const Table& table, Matches matches)
{
    const auto row = std::find_if(table.begin(), table.end(), matches);
    return row == table.end() ? nullptr : &*row;
}

} // namespace

std::span<const FirmwareTargetChoice> firmwareTargets() { return kTargets; }
std::span<const ChipChoice> chips() { return kChips; }
// The default is whatever row stands last, so a chip added after the ATmega328P would become the
// default for every option set that does not name one.
const ChipChoice& defaultChip() { return kChips.back(); }
std::span<const ClockChoice> clocks() { return kClocks; }
std::span<const PassStartChoice> passStarts() { return kPassStarts; }
std::span<const LastColumnChoice> lastColumnChoices() { return kLastColumns; }

std::string lastColumnText(LastColumn lastColumn, Language language)
{
    const auto* row = findRow(kLastColumns, [&](const LastColumnChoice& choice) { return choice.lastColumn == lastColumn; });
    // A value with no row in the table gives an empty text, not an error.
    return row == nullptr ? std::string() : sentence(row->sentence, language);
}

// Compared exactly, unlike the chip names: "arduino" is found and "Arduino" is not.
const FirmwareTargetChoice* findFirmwareTarget(std::string_view name)
{
    return findRow(kTargets, [&](const FirmwareTargetChoice& row) { return row.name == name; });
}

// Searches the data sheet's name, not mmcu. As case is ignored, "atmega328p" still finds the
// ATmega328P.
const ChipChoice* findChip(std::string_view name)
{
    return findRow(kChips, [&](const ChipChoice& row) { return sameIgnoringCase(row.name, name); });
}

// Matches whole hertz exactly: 16000000 finds a row, 16 does not. A null result means only that
// the clock is not in the list; whether a chip can run at it is not tested here.
const ClockChoice* findClock(std::uint32_t hz)
{
    return findRow(kClocks, [&](const ClockChoice& row) { return row.hz == hz; });
}

const PassStartChoice* findPassStart(std::string_view name)
{
    return findRow(kPassStarts, [&](const PassStartChoice& row) { return row.name == name; });
}

} // namespace led

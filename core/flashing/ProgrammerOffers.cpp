/*
 * Filters the programmers() table for one chip, keeping its order, and gives each remaining row
 * its caption and speed. Offers point into that static table instead of copying its entries.
 */
#include "core/flashing/ProgrammerOffers.h"

#include "core/sentences/Catalogue.h"

#include <string_view>

namespace led {

namespace {

bool offeredFor(const Programmer& programmer, std::string_view mmcu)
{
    if (avrdudePart(mmcu).empty()) return false;
    if (!needsPort(programmer)) return true;
    if (mmcu == "atmega328p") return true;
    // Both serial rows would talk at 19200 on this chip, so only the table's first is kept. The
    // test compares addresses, so a copy of that entry would not match.
    return mmcu == "atmega168" && &programmer == &programmers().front();
}

} // namespace

// The table's caption names the ATmega328P boards; the ATmega168 row names
// its chip and the speed its boards' bootloader takes instead.
std::string programmerCaption(const Programmer& programmer, const ChipChoice& chip, Language language)
{
    if (chip.mmcu == "atmega168" && needsPort(programmer)) {
        // The dereference relies on needsPort above: bootloaderBaud returns nothing only for a
        // programmer without a baud.
        return sentence(SentenceKey::FlashBootloaderOfChip, language,
                        {chip.name, std::to_string(*bootloaderBaud(programmer, chip.mmcu))});
    }
    return std::string(language == Language::Russian ? programmer.russian : programmer.english);
}

std::vector<ProgrammerOffer> programmerOffers(const ChipChoice& chip, Language language)
{
    std::vector<ProgrammerOffer> offers;
    for (const Programmer& programmer : programmers()) {
        if (!offeredFor(programmer, chip.mmcu)) continue;
        offers.push_back({&programmer, programmerCaption(programmer, chip, language), bootloaderBaud(programmer, chip.mmcu)});
    }
    return offers;
}

const Programmer* bootloaderOf(const BoardChoice& board)
{
    return isBareChip(board) ? nullptr : findProgrammer(board.bootloader);
}

} // namespace led

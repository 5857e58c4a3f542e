#pragma once
// The sentence that ends a flashing run, with what to do about a failure.
// Each front end names the programmers, boards and chips it suggests as it
// offers them: the window and the web page by the captions of their lists,
// the command line by its options.

#include "core/firmware/FirmwareOptions.h"
#include "core/flashing/AvrdudeCommand.h"
#include "core/flashing/AvrdudeOutput.h"
#include "core/sentences/Language.h"

#include <string>
#include <string_view>

namespace led {

enum class ChoiceNaming {
    Captions,    // "«Загрузчик Arduino (Pro Mini, Nano до 2018 г.), 57600 бод»", "«Arduino Uno»"
    CommandLine, // "arduino-old", "--board uno", "--mcu ATmega8"
};

// How a sentence names programmer when flashing the chip of mmcu: its
// caption in quotes, or its --flash name.
std::string programmerMention(const Programmer& programmer, std::string_view mmcu, Language language,
                              ChoiceNaming naming);

// chipName is the chip as the data sheet writes it ("ATmega328P"); signature
// is what avrdude found (foundSignature), used for SignatureMismatch, whose
// sentence names the chip of that signature, the boards that carry it and
// what to choose. A request without a programmer is taken for the Arduino
// bootloader of an ATmega328P board.
std::string flashOutcomeText(FlashFailure failure, const FlashRequest& request, std::string_view chipName,
                             std::string_view signature, Language language,
                             ChoiceNaming naming = ChoiceNaming::Captions);

} // namespace led

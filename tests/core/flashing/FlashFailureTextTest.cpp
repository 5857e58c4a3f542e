// The sentences that end a flashing run where they name the choices to make:
// the chip a wrong signature belongs to and the boards that carry it, the
// bootloader to try when a board does not answer, the programmer not found.
// The window and the page name them by their lists' captions, the command
// line by its options.
#include "core/flashing/FlashFailureText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using led::ChoiceNaming;
using led::FlashFailure;
using led::Language;

struct SignatureCase {
    const char* what;
    const char* hexChip; // the chip the .hex is built for
    // Looked up loosely but printed as given: "1E9406", with no 0x and a capital E, still finds
    // the ATmega168 and appears unchanged in the sentence.
    const char* signature;
    Language language;
    ChoiceNaming naming;
    std::string expected;
};

// The advice narrows with what is known about the signature. A chip found on boards gets the list
// of those boards and the bare chip as a further choice; one on no board gets the bare chip alone;
// a chip that is recognised but cannot be built for is named without a choice; an unknown
// signature leaves only the wiring to check.
TEST(FlashFailureText, AWrongSignatureNamesTheChipFoundAndWhatToChoose)
{
    // Sentences are compared whole, board lists included. Adding, renaming or reordering an
    // ATmega328P board therefore means editing the first two rows, one with the captions and one
    // with the option values.
    const SignatureCase cases[] = {
        {"an Uno's chip, named as the window lists the boards", "ATmega8", "0x1e950f", Language::Russian,
         ChoiceNaming::Captions,
         "На плате ATmega328P (сигнатура 0x1e950f), а не ATmega8, для которого собран .hex: ничего не записано. "
         "Платы с ATmega328P: «Arduino Uno», «Arduino Nano», «Arduino Nano, старый загрузчик (до 2018 г.)», "
         "«Arduino Pro Mini 5 В, 16 МГц», «Arduino Pro Mini 3,3 В, 8 МГц»; выберите свою (отдельный "
         "микроконтроллер: «ATmega328P, отдельный микроконтроллер») и соберите .hex заново."},
        {"an Uno's chip, named as the command line's options", "ATmega8", "0x1e950f", Language::English,
         ChoiceNaming::CommandLine,
         "The board has an ATmega328P (signature 0x1e950f), not the ATmega8 the .hex is built for: nothing was "
         "written. Boards with the ATmega328P: --board uno, nano, nano-old, pro-mini-5v, pro-mini-3v3; choose yours "
         "(a bare chip: --mcu ATmega328P) and build the .hex again."},
        {"a chip on no board of the table", "ATmega328P", "0x1e9307", Language::English, ChoiceNaming::CommandLine,
         "The board has an ATmega8 (signature 0x1e9307), not the ATmega328P the .hex is built for: nothing was "
         "written; choose --mcu ATmega8 and build the .hex again."},
        {"the same in the window", "ATmega328P", "1E9406", Language::English, ChoiceNaming::Captions,
         "The board has an ATmega168 (signature 1E9406), not the ATmega328P the .hex is built for: nothing was "
         "written; choose \"ATmega168, bare chip\" and build the .hex again."},
        {"a relative no choice builds for", "ATmega328P", "0x1e9514", Language::Russian, ChoiceNaming::Captions,
         "На плате ATmega328 (сигнатура 0x1e9514), а не ATmega328P, для которого собран .hex: ничего не записано; "
         "для ATmega328 эта программа ничего не собирает."},
        {"a signature of no chip known here", "ATmega328P", "0x1e1234", Language::English, ChoiceNaming::Captions,
         "The board has another chip (signature 0x1e1234), not the ATmega328P the .hex is built for, and none this "
         "program knows: nothing was written; check the board and its wiring."},
    };
    // Shared by all rows, even those whose .hex is built for an ATmega8: the sentence takes that
    // chip from the hexChip argument, not from the request's mmcu. The .hex path is left empty, as
    // no expected sentence quotes it.
    const led::FlashRequest request{led::findProgrammer("arduino"), "atmega328p", "/dev/ttyACM0", {}};
    for (const SignatureCase& c : cases) {
        EXPECT_EQ(led::flashOutcomeText(FlashFailure::SignatureMismatch, request, c.hexChip, c.signature, c.language,
                                        c.naming),
                  c.expected)
            << c.what;
    }
}

struct NamingCase {
    const char* what;
    FlashFailure failure;
    const char* programmer; // nullptr: the page's run, which names none
    // Picks the advice together with the programmer: arduino on an atmega328p points to the old
    // bootloader, while on an atmega168 there is no other to try. It is empty in the page's row,
    // which still gets the old bootloader's advice.
    const char* mmcu;
    Language language;
    ChoiceNaming naming;
    std::string expected;
};

// For one failure, NoAnswer, the remedy depends on how the chip is reached. After arduino the old
// bootloader is suggested; after arduino-old there is none left to try, so the text turns to the
// DTR wire that resets a Pro Mini. A USB programmer has no port to check, so its sentence names
// the programmer and speaks of the ISP cable and power instead.
TEST(FlashFailureText, ProgrammersAreNamedAsTheFrontEndOffersThem)
{
    // Captions puts the row's full caption in the language's own quotation marks; CommandLine
    // gives the bare option value, such as arduino-old or avrispmkii, which can be typed as it
    // stands.
    const NamingCase cases[] = {
        {"the new bootloader tried: the old one's row", FlashFailure::NoAnswer, "arduino", "atmega328p",
         Language::Russian, ChoiceNaming::Captions,
         "Плата на порту /dev/ttyUSB0 не отвечает: проверьте порт и выбранную плату; у Nano, проданных до 2018 г., "
         "старый загрузчик: попробуйте «Загрузчик Arduino (Pro Mini, Nano до 2018 г.), 57600 бод»."},
        {"the new bootloader tried: the old one's option", FlashFailure::NoAnswer, "arduino", "atmega328p",
         Language::English, ChoiceNaming::CommandLine,
         "The board on /dev/ttyUSB0 does not answer: check the port and the board chosen; a Nano sold before 2018 "
         "has the old bootloader: try arduino-old."},
        {"the page names no programmer", FlashFailure::NoAnswer, nullptr, "", Language::English,
         ChoiceNaming::Captions,
         "The board on /dev/ttyUSB0 does not answer: check the port and the board chosen; a Nano sold before 2018 "
         "has the old bootloader: try \"Arduino bootloader (Pro Mini, Nano before 2018), 57600 baud\"."},
        {"the old bootloader tried: the Pro Mini's reset", FlashFailure::NoAnswer, "arduino-old", "atmega328p",
         Language::English, ChoiceNaming::Captions,
         "The board on /dev/ttyUSB0 does not answer: check the port and the board chosen; a Pro Mini starts its "
         "bootloader only when the adapter's DTR pin is wired to the board's DTR."},
        {"the ATmega168's only bootloader", FlashFailure::NoAnswer, "arduino", "atmega168", Language::English,
         ChoiceNaming::CommandLine,
         "The board on /dev/ttyUSB0 does not answer: check the port and that the board has the Arduino bootloader."},
        {"no chip behind a USB programmer", FlashFailure::NoAnswer, "usbasp", "atmega8", Language::Russian,
         ChoiceNaming::Captions,
         "Микроконтроллер на программаторе «USBasp» не отвечает: проверьте кабель ISP и питание микроконтроллера."},
        {"the same from the command line", FlashFailure::NoAnswer, "avrispmkii", "atmega8", Language::English,
         ChoiceNaming::CommandLine,
         "The chip on the programmer avrispmkii does not answer: check the ISP cable and the chip's power."},
        {"a USB programmer not plugged in", FlashFailure::ProgrammerNotFound, "usbtiny", "atmega328p",
         Language::Russian, ChoiceNaming::Captions,
         "Программатор «USBtinyISP» не найден: подключите его и проверьте кабель."},
    };
    for (const NamingCase& c : cases) {
        // A null name becomes a null programmer here and is not passed to findProgrammer, so
        // flashOutcomeText has to accept a request without a programmer.
        const led::FlashRequest request{c.programmer ? led::findProgrammer(c.programmer) : nullptr, c.mmcu,
                                        "/dev/ttyUSB0", {}};
        // The chip and the empty signature are the same for all rows, including those for other
        // chips: none of these sentences shows them.
        EXPECT_EQ(led::flashOutcomeText(c.failure, request, "ATmega328P", "", c.language, c.naming), c.expected)
            << c.what;
    }
}

// A cancel says what the chip holds: its old program, a part of the new one,
// or the new one unchecked.
TEST(FlashFailureText, ACancelSaysWhatWasWritten)
{
    const led::FlashRequest request{led::findProgrammer("arduino"), "atmega328p", "/dev/ttyACM0", {}};
    const auto text = [&](FlashFailure failure) {
        return led::flashOutcomeText(failure, request, "ATmega328P", "", Language::English);
    };
    // Compared whole, since it promises that the old program is still there. The two below are
    // checked only for the words that set them apart.
    EXPECT_EQ(text(FlashFailure::CancelledUntouched),
              "Flashing was cancelled before anything was written: the board keeps the program it had.");
    // Also the outcome for a USB programmer stopped after its erase, so the old program cannot be
    // promised here.
    EXPECT_NE(text(FlashFailure::Cancelled).find("partly written program"), std::string::npos);
    EXPECT_NE(text(FlashFailure::CancelledUnverified).find("written but not verified"), std::string::npos);
}

} // namespace

/*
 * Chooses the closing sentence of a flashing run from the kind of failure and fills in the port,
 * chip, board and programmer names. Most kinds map straight to one catalogue sentence; a wrong
 * signature and a missing answer first look up what the user could choose instead. The requested
 * naming runs through all the helpers, so suggestions appear either as quoted captions or as
 * command line names.
 */
#include "core/flashing/FlashFailureText.h"

#include "core/QuotedList.h"
#include "core/firmware/Boards.h"
#include "core/flashing/ProgrammerOffers.h"
#include "core/sentences/Catalogue.h"

#include <algorithm>
#include <vector>

namespace led {

namespace {

using K = SentenceKey;

// How English sentences quote a caption; Russian ones take guillemets.
constexpr QuoteMarks kDoubleQuotes{"\"", "\""};

// The programmers a sentence suggests, by their --flash names.
constexpr std::string_view kBootloader = "arduino";
// Looked up by name in noAnswerText to tell whether the old bootloader was tried or could be
// suggested.
constexpr std::string_view kOldBootloader = "arduino-old";

QuoteMarks quoteMarksOf(Language language) { return language == Language::Russian ? kGuillemets : kDoubleQuotes; }

// A list of one, so that a single caption gets the same quoting as the captions in a longer list.
std::string quoted(std::string caption, Language language)
{
    return quotedList({std::move(caption)}, quoteMarksOf(language));
}

// An mmcu that is not in the list, an empty one included, gives the default chip, so callers
// always have a chip to build a caption or offers from.
const ChipChoice& chipOfMmcu(std::string_view mmcu)
{
    for (const ChipChoice& chip : chips())
        if (chip.mmcu == mmcu) return chip;
    return defaultChip();
}

std::string boardCaption(const BoardChoice& board, Language language)
{
    return std::string(language == Language::Russian ? board.russian : board.english);
}

// The boards, "«Arduino Uno», «Arduino Nano»" or "--board uno, nano".
std::string boardsMention(const std::vector<const BoardChoice*>& boards, Language language, ChoiceNaming naming)
{
    std::vector<std::string> names;
    for (const BoardChoice* board : boards) {
        names.push_back(naming == ChoiceNaming::Captions ? boardCaption(*board, language) : std::string(board->name));
    }
    if (naming == ChoiceNaming::Captions) return quotedList(names, quoteMarksOf(language));
    std::string list = "--board ";
    // The option is written once, before the first name: uno and nano give "--board uno, nano".
    for (std::size_t i = 0; i < names.size(); ++i) list += (i == 0 ? "" : ", ") + names[i];
    return list;
}

// The bare chip as a choice: "«ATmega8, отдельный микроконтроллер»" or "--mcu ATmega8".
std::string bareChipMention(const ChipChoice& chip, Language language, ChoiceNaming naming)
{
    if (naming == ChoiceNaming::CommandLine) return "--mcu " + std::string(chip.name);
    // The caption lists show a bare chip as an entry among the boards, so its caption comes from
    // the matching board choice.
    return quoted(boardCaption(bareBoardOf(chip), language), language);
}

// Goes from the least known to the most: a signature without a name, a named chip that is not
// among the choices, a choice that no board carries, and a chip with boards. Each step can suggest
// more than the one before it.
std::string signatureText(std::string_view chipName, std::string_view signature, Language language,
                          ChoiceNaming naming)
{
    const std::string_view found = chipNameOfSignature(signature);
    // With no name for the signature, the sentence can only show the raw value beside the expected
    // chip.
    if (found.empty()) return sentence(K::FlashSignatureMismatch, language, {chipName, signature});
    const ChipChoice* chip = findChip(found);
    // A signature can have a name here although the chip is not one of the choices; there is then
    // nothing to tell the user to select.
    if (chip == nullptr) return sentence(K::FlashSignatureOfOtherChip, language, {found, signature, chipName});
    const std::string bare = bareChipMention(*chip, language, naming);
    const std::vector<const BoardChoice*> boards = boardsWithChip(chip->mmcu);
    if (boards.empty()) return sentence(K::FlashSignatureOfBareChip, language, {found, signature, chipName, bare});
    // The bare chip is named along with the boards, because the same signature comes from a chip
    // that sits on no board.
    return sentence(K::FlashSignatureOfBoards, language,
                    {found, signature, chipName, boardsMention(boards, language, naming), bare});
}

// What to check when nothing answered: the ISP side of a USB programmer; on
// a serial port, the old bootloader where the new one was tried and the chip
// has both, the Pro Mini's reset line where the old one was tried.
std::string noAnswerText(const FlashRequest& request, Language language, ChoiceNaming naming)
{
    // Both lookups by name in this function are dereferenced directly, so "arduino" and
    // "arduino-old" must stay in the programmer table.
    const Programmer& programmer = request.programmer != nullptr ? *request.programmer : *findProgrammer(kBootloader);
    // Without a programmer the request's own mmcu is ignored too, so that programmer and chip come
    // from the same default.
    const std::string_view mmcu = request.programmer != nullptr ? std::string_view(request.mmcu) : defaultChip().mmcu;
    // A USB programmer has no serial port to name, so its sentence names the programmer instead.
    if (!needsPort(programmer)) {
        return sentence(K::FlashNoAnswerProgrammer, language, {programmerMention(programmer, mmcu, language, naming)});
    }
    const Programmer& old = *findProgrammer(kOldBootloader);
    const std::vector<ProgrammerOffer> offers = programmerOffers(chipOfMmcu(mmcu), language);
    // Offers are matched by address, not by name: findProgrammer and programmerOffers must point
    // at the same table entries.
    const bool oldOffered = std::any_of(offers.begin(), offers.end(),
                                        [&](const ProgrammerOffer& offer) { return offer.programmer == &old; });
    // The old bootloader is not offered for this chip, so the sentence names just the port and
    // does not suggest switching.
    if (!oldOffered) return sentence(K::FlashNoAnswerBootloader, language, {request.port});
    // The old bootloader is the one that just failed, so suggesting it again would not help.
    if (&programmer == &old) return sentence(K::FlashNoAnswerOldBootloader, language, {request.port});
    return sentence(K::FlashNoAnswer, language, {request.port, programmerMention(old, mmcu, language, naming)});
}

} // namespace

std::string programmerMention(const Programmer& programmer, std::string_view mmcu, Language language,
                              ChoiceNaming naming)
{
    // The name is the same for every chip; mmcu matters only for the caption below.
    if (naming == ChoiceNaming::CommandLine) return std::string(programmer.name);
    return quoted(programmerCaption(programmer, chipOfMmcu(mmcu), language), language);
}

// The signature is read for SignatureMismatch alone and may be empty for the other kinds. The
// switch has no default label, so a compiler that checks enum switches can point out a kind added
// later without a sentence.
std::string flashOutcomeText(FlashFailure failure, const FlashRequest& request, std::string_view chipName,
                             std::string_view signature, Language language, ChoiceNaming naming)
{
    switch (failure) {
    case FlashFailure::None: return sentence(K::FlashDone, language, {chipName});
    case FlashFailure::AvrdudeMissing: return sentence(K::FlashAvrdudeMissing, language);
    case FlashFailure::PortPermission: return sentence(K::FlashPortPermission, language, {request.port});
    case FlashFailure::PortUnusable: return sentence(K::FlashPortUnusable, language, {request.port});
    case FlashFailure::NoAnswer: return noAnswerText(request, language, naming);
    case FlashFailure::ProgrammerNotFound:
        // A request without a programmer leaves the name empty here; the default bootloader is not
        // put in its place, as it is when nothing answered.
        return sentence(K::FlashProgrammerNotFound, language,
                        {request.programmer != nullptr
                             ? programmerMention(*request.programmer, request.mmcu, language, naming)
                             : std::string()});
    case FlashFailure::SignatureMismatch: return signatureText(chipName, signature, language, naming);
    case FlashFailure::VerifyMismatch: return sentence(K::FlashVerifyMismatch, language);
    case FlashFailure::CancelledUntouched: return sentence(K::FlashCancelledUntouched, language);
    case FlashFailure::Cancelled: return sentence(K::FlashCancelled, language);
    case FlashFailure::CancelledUnverified: return sentence(K::FlashCancelledUnverified, language);
    case FlashFailure::Other: break;
    }
    // The general sentence for Other, which also keeps the function returning a text if a value
    // matches no case.
    return sentence(K::FlashFailed, language);
}

} // namespace led

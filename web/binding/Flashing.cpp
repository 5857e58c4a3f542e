/*
 * Answers the page's questions before and after a flashing run; the run itself happens in the
 * page. The hint and the programmer list both rest on bootloaderOffers, so the hint promises a run
 * only when the list has a row. flashChip supplies the numbers to check and write the chip by, and
 * flashOutcome turns the page's word for the ending into the core's sentence.
 */
#include "web/binding/Flashing.h"

#include "web/binding/Results.h"

#include "core/EchoText.h"
#include "core/firmware/FirmwareOptions.h"
#include "core/flashing/FlashFailureText.h"
#include "core/flashing/ProgrammerOffers.h"
#include "core/sentences/Catalogue.h"

#include <utility>
#include <vector>

using emscripten::val;

namespace web {

namespace {

// The serial rows (the Arduino bootloader) of the programmers offered for
// the chip (the firmware table's name), as the window lists them. The page's
// own STK500 code speaks only that bootloader, so the USB programmers are
// left out; none for an unknown chip.
std::vector<led::ProgrammerOffer> bootloaderOffers(const std::string& chipName)
{
    std::vector<led::ProgrammerOffer> offers;
    const led::ChipChoice* chip = led::findChip(chipName);
    if (!chip) return offers;
    for (led::ProgrammerOffer& offer : led::programmerOffers(*chip, kLanguage)) {
        // An offer without a baud rate is not a serial one and is skipped. The rest are moved out,
        // which is why the loop takes them by non-const reference.
        if (offer.baud) offers.push_back(std::move(offer));
    }
    return offers;
}

} // namespace

std::string flashOutcome(const std::string& kind, const std::string& chipName, const std::string& port,
                         const std::string& signature)
{
    using F = led::FlashFailure;
    // A kind not listed here becomes Other, so a new kind in the page still yields a sentence, but
    // needs a row here to get its own.
    const F failure = kind == "done"                ? F::None
                      : kind == "noAnswer"          ? F::NoAnswer
                      : kind == "signatureMismatch" ? F::SignatureMismatch
                      : kind == "verifyMismatch"    ? F::VerifyMismatch
                      : kind == "portGone"          ? F::PortUnusable
                      : kind == "cancelled"         ? F::Cancelled
                                                    : F::Other;
    // Only the port is filled in; the other members keep their defaults.
    led::FlashRequest request;
    request.port = port;
    return led::flashOutcomeText(failure, request, chipName, signature, kLanguage);
}

val bootloaderProgrammers(const std::string& chipName)
{
    val rows = val::array();
    for (const led::ProgrammerOffer& offer : bootloaderOffers(chipName)) {
        val row = val::object();
        row.set("name", std::string(offer.programmer->name));
        row.set("caption", offer.caption);
        // The optional is dereferenced without a check because bootloaderOffers keeps only offers
        // that have a baud rate.
        row.set("baudRate", *offer.baud);
        rows.call<void>("push", row);
    }
    return rows;
}

std::string flashHint(bool webSerial, const std::string& chipName)
{
    // The browser is asked about first: without Web Serial no chip can be flashed, whatever its
    // bootloader.
    if (!webSerial) return led::sentence(led::SentenceKey::FlashPageNeedsWebSerial, kLanguage);
    // An unknown chip has no offers either, so it gets this sentence too, with its name echoed.
    if (bootloaderOffers(chipName).empty()) {
        return led::sentence(led::SentenceKey::FlashPageNoBootloader, kLanguage, {led::echoText(chipName)});
    }
    return led::sentence(led::SentenceKey::FlashPageConnectBoard, kLanguage);
}

val flashChip(const std::string& chipName)
{
    const led::ChipChoice* chip = led::findChip(chipName);
    if (!chip) return val::null();
    constexpr int kSignatureBytes = 3; // the data sheets' "Signature Bytes", read from the first
    val signature = val::array();
    // Takes the bytes from the highest down, with shifts of 16, 8 and 0: a signature of 0x1e9307
    // gives 0x1e, 0x93, 0x07.
    for (int shift = 8 * (kSignatureBytes - 1); shift >= 0; shift -= 8) {
        signature.call<void>("push", (chip->signature >> shift) & 0xffU);
    }
    val result = val::object();
    result.set("name", std::string(chip->name));
    result.set("signature", signature);
    result.set("pageBytes", chip->flashPageBytes);
    return result;
}

} // namespace web

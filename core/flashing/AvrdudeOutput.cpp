/*
 * Reads the text avrdude has printed and derives from it the progress, the kind of failure and the
 * chip's signature. The functions keep no state between calls, so each needs the output gathered
 * from the start of the run, not just the newest piece. Progress comes from the positions of the
 * last bar headers, and a cancelled run is judged by the phase that progress reports.
 */
#include "core/flashing/AvrdudeOutput.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace led {

namespace {

// avrdude's progress bar: a header, then one '#' for every 2 %.
constexpr std::string_view kWritingBar = "Writing | ";
// Must be as long as the writing header (10 characters), because barFilled skips either one by the
// length of kWritingBar.
constexpr std::string_view kReadingBar = "Reading | ";
// Each of the two bars is half of the run, so one '#' is worth one percent of the whole.
constexpr int kBarLength = 50;
constexpr std::string_view kSignatureLead = "device signature = ";
constexpr std::string_view kFlashVerified = "bytes of flash verified";
constexpr std::string_view kChipErase = "erasing chip";

bool holdsAny(std::string_view output, std::initializer_list<std::string_view> texts)
{
    return std::any_of(texts.begin(), texts.end(),
                       [&](std::string_view text) { return output.find(text) != std::string_view::npos; });
}

// The '#' drawn after the last header of a bar, as a share of 0 ... 50.
int barFilled(std::string_view output, std::size_t header)
{
    const std::size_t start = header + kWritingBar.size();
    // A bar still being drawn has no closing '|' yet; the count then runs to the end of the
    // output.
    const std::size_t end = std::min(output.find('|', start), output.size());
    return static_cast<int>(std::count(output.begin() + static_cast<std::ptrdiff_t>(start),
                                       output.begin() + static_cast<std::ptrdiff_t>(end), '#'));
}


} // namespace

FlashProgress flashProgress(std::string_view output)
{
    const std::size_t writing = output.rfind(kWritingBar);
    if (writing == std::string_view::npos) return {};
    const std::size_t reading = output.rfind(kReadingBar);
    // avrdude also draws a reading bar for the signature, before it writes. Only one that comes
    // after the writing header is the verification.
    if (reading != std::string_view::npos && reading > writing) {
        // 20 '#' in the reading bar give 50 + 20 = 70 percent.
        return {true, kBarLength + std::min(barFilled(output, reading), kBarLength), FlashPhase::Verifying};
    }
    return {false, std::min(barFilled(output, writing), kBarLength), FlashPhase::Writing};
}

FlashFailure cancelledFailure(std::string_view output, const Programmer& programmer)
{
    switch (flashProgress(output).phase) {
    case FlashPhase::Verifying: return FlashFailure::CancelledUnverified;
    case FlashPhase::Writing: return FlashFailure::Cancelled;
    case FlashPhase::Connecting: break;
    }
    // Reached only while no writing bar has been drawn, so the erase message is the one sign that
    // the flash has changed.
    const bool erased = !needsPort(programmer) && output.find(kChipErase) != std::string_view::npos;
    return erased ? FlashFailure::Cancelled : FlashFailure::CancelledUntouched;
}

// The first group with a matching text decides, wherever in the output that text stands. A
// recognised failure message outranks the exit status, which counts only for success.
FlashFailure classifyAvrdudeOutput(std::string_view output, bool exitedWell)
{
    // The order matters: a refused port also ends in "unable to open
    // programmer", a wrong signature in "double check chip".
    if (holdsAny(output, {"Permission denied", "usb port permissions"})) return FlashFailure::PortPermission;
    // Tested before the general port messages, so that a failure on the usb port is reported as a
    // missing programmer rather than an unusable serial port.
    if (holdsAny(output, {"cannot find USB device", "cannot find USBtiny device", "on port usb"})) {
        return FlashFailure::ProgrammerNotFound;
    }
    if (holdsAny(output, {"cannot open port", "cannot set attributes for port", "Device or resource busy",
                          "Input/output error"})) {
        return FlashFailure::PortUnusable;
    }
    if (holdsAny(output, {"expected signature for"})) return FlashFailure::SignatureMismatch;
    if (holdsAny(output, {"verification mismatch", "verification error"})) return FlashFailure::VerifyMismatch;
    if (holdsAny(output, {"not in sync", "not responding", "Invalid device signature", "target doesn't answer"})) {
        return FlashFailure::NoAnswer;
    }
    // Success needs both the zero exit and the verified message; with only one of them the run
    // ends up as Other.
    if (exitedWell && holdsAny(output, {kFlashVerified})) return FlashFailure::None;
    return FlashFailure::Other;
}

std::string foundSignature(std::string_view output)
{
    const std::size_t lead = output.rfind(kSignatureLead);
    if (lead == std::string_view::npos) return {};
    const std::size_t start = lead + kSignatureLead.size();
    // The signature ends at a space, a line end or the end of the output: "device signature =
    // 0x1e9514 (probably m328p)" gives "0x1e9514".
    const std::size_t end = std::min(output.find_first_of(" \n", start), output.size());
    return std::string(output.substr(start, end - start));
}

} // namespace led

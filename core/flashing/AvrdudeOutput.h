#pragma once
// What avrdude's messages (7.1, its standard error) say about a flashing run:
// how far it is, and why it failed, in the few kinds a display builder can
// do something about.

#include "core/flashing/Programmers.h"

#include <string>
#include <string_view>

namespace led {

// A run reaches the bootloader or the programmer (avrdude's sync and the
// signature read), then writes the flash and reads it back.
enum class FlashPhase { Connecting, Writing, Verifying };

// Writing and then reading back (verifying) the flash, each drawn by avrdude
// as a bar of 50 '#'; before the first writing bar, the run is connecting.
struct FlashProgress {
    bool verifying = false;
    int percent = 0; // of the whole run: writing 0 ... 50, verifying 50 ... 100
    FlashPhase phase = FlashPhase::Connecting;
};

FlashProgress flashProgress(std::string_view output);


enum class FlashFailure {
    None,               // written and verified
    AvrdudeMissing,     // the program is not installed
    PortPermission,     // the port may not be opened by this user
    PortUnusable,       // the port is missing, busy, gone or no serial port
    NoAnswer,           // nothing answered on the port (no bootloader, wrong speed, no chip on the ISP)
    ProgrammerNotFound, // the USB programmer is not plugged in
    SignatureMismatch,  // another chip answered
    VerifyMismatch,     // the flash read back differs from the .hex
    CancelledUntouched, // stopped on request before the flash changed
    Cancelled,          // stopped on request while the flash was written
    CancelledUnverified, // stopped on request while the flash written whole was read back
    Other,              // anything else; avrdude's own messages tell
};

// The failure that output names; exitedWell is true when avrdude exited with 0.
FlashFailure classifyAvrdudeOutput(std::string_view output, bool exitedWell);

// What a run stopped on request left in the chip, from the output avrdude
// gave until then: the flash is untouched until the writing bar begins, or
// until a USB programmer erases the chip first (a bootloader takes avrdude's
// chip erase without erasing anything: it erases each page as it writes it);
// written whole once the reading bar follows the writing one.
FlashFailure cancelledFailure(std::string_view output, const Programmer& programmer);

// The signature avrdude read, as it prints it ("0x1e9514"); empty if none.
std::string foundSignature(std::string_view output);

} // namespace led

#pragma once
// The phase a flashing run is in, as its progress bar names it, with the
// seconds left of avrdude's tries while the bootloader is awaited, and the
// sentence for no serial port at all.

#include "core/flashing/AvrdudeCommand.h"
#include "core/flashing/AvrdudeOutput.h"
#include "core/sentences/Language.h"

#include <chrono>
#include <string>

namespace led {

// "Waiting for the bootloader: 12 s left", "Connecting to the programmer",
// "Writing", "Verifying". elapsed is the time since avrdude started; the
// seconds left are those of bootloaderWait(request), rounded up, never below 0.
std::string flashPhaseText(const FlashProgress& progress, const FlashRequest& request,
                           std::chrono::milliseconds elapsed, Language language);

// No serial port is plugged in: what to do (plug the board in by USB; the
// dialout group).
std::string noSerialPortText(Language language);

} // namespace led

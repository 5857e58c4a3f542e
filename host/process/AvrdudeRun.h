#pragma once
// Flashing a .hex through avrdude, bounded like every process this program
// runs (ProcessRun.h): no shell, a time on the clock, an output limit and a
// cancel flag. While it runs, a serial port that disappears (the board
// unplugged, the USB serial chip reset) ends the run at once instead of
// leaving avrdude waiting on a dead port.

#include "core/flashing/AvrdudeCommand.h"
#include "core/flashing/AvrdudeOutput.h"

#include <atomic>
#include <functional>
#include <string>

namespace led {

struct FlashRun {
    FlashFailure failure = FlashFailure::Other;
    std::string signature; // what avrdude read, for SignatureMismatch
    std::string messages;  // avrdude's own, in full
};

// Runs avrdude for request (the .hex already written to request.hexFile).
// onProgress is called on this thread as the run starts connecting, and
// then whenever the phase changes or avrdude's bar moves.
FlashRun runAvrdude(const FlashRequest& request, const std::atomic<bool>* cancel,
                    const std::function<void(const FlashProgress&)>& onProgress = {});

} // namespace led

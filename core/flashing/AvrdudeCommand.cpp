#include "core/flashing/AvrdudeCommand.h"

namespace led {

namespace {

// avrdude's "-x attempts" of the stk500v1 (arduino) programmer, since 7.1:
// how often it sends the bootloader a sync. Each try lasts about six seconds
// against a silent port; the bootloader waits a second after the reset, so
// two tries are plenty for a board that answers at all.
constexpr const char* kBootloaderAttempts = "attempts=2";

} // namespace

std::vector<std::string> avrdudeArguments(const FlashRequest& request)
{
    const Programmer& programmer = *request.programmer;
    std::vector<std::string> arguments{"avrdude", "-c", std::string(programmer.avrdude), "-p",
                                       std::string(avrdudePart(request.mmcu))};
    if (const std::optional<std::uint32_t> baud = bootloaderBaud(programmer, request.mmcu)) {
        arguments.insert(arguments.end(),
                         {"-P", request.port, "-b", std::to_string(*baud), "-x", kBootloaderAttempts});
    }
    arguments.insert(arguments.end(), {"-U", "flash:w:" + request.hexFile + ":i"});
    return arguments;
}

} // namespace led

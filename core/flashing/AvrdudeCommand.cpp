#include "core/flashing/AvrdudeCommand.h"

namespace led {

namespace {

// avrdude's "-x attempts" of the stk500v1 (arduino) programmer, since 7.1:
// how often it sends the bootloader a sync. The bootloader waits a second
// after the reset, so two tries are plenty for a board that answers at all.
constexpr int kBootloaderAttempts = 2;
// One try against a silent port: avrdude 7.1's serial receive timeout (5 s)
// with the reset pulse and the drain around it; 6.15 s measured on a
// pseudo-terminal that nobody serves, rounded up.
constexpr std::chrono::milliseconds kAttemptTime{6200};

} // namespace

std::vector<std::string> avrdudeArguments(const FlashRequest& request)
{
    const Programmer& programmer = *request.programmer;
    std::vector<std::string> arguments{"avrdude", "-c", std::string(programmer.avrdude), "-p",
                                       std::string(avrdudePart(request.mmcu))};
    if (const std::optional<std::uint32_t> baud = bootloaderBaud(programmer, request.mmcu)) {
        arguments.insert(arguments.end(), {"-P", request.port, "-b", std::to_string(*baud), "-x",
                                           "attempts=" + std::to_string(kBootloaderAttempts)});
    }
    arguments.insert(arguments.end(), {"-U", "flash:w:" + request.hexFile + ":i"});
    return arguments;
}

std::optional<std::chrono::milliseconds> bootloaderWait(const FlashRequest& request)
{
    if (request.programmer == nullptr || !needsPort(*request.programmer)) return std::nullopt;
    return kAttemptTime * kBootloaderAttempts;
}

} // namespace led

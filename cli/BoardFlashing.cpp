#include "cli/BoardFlashing.h"

#include "cli/Alternatives.h"
#include "core/Errors.h"
#include "core/flashing/FlashFailureText.h"
#include "core/flashing/Programmers.h"
#include "core/sentences/Catalogue.h"
#include "host/files/TemporaryFile.h"
#include "host/files/WriteLoop.h"
#include "host/process/AvrdudeRun.h"
#include "host/serial/SerialPorts.h"

#include <filesystem>
#include <ostream>

namespace led::cli {

namespace {

// The .hex avrdude reads, in the temporary folder; removed when done.
constexpr const char* kFlashedHexName = "ledcodegen-flash.hex";

const Programmer& chosenProgrammer(const std::string& name)
{
    const Programmer* programmer = findProgrammer(name);
    if (!programmer) {
        throw UsageError("--flash needs " +
                         alternatives(programmers(), [](const Programmer& row) { return std::string(row.name); }) +
                         ", not '" + name + "'");
    }
    return *programmer;
}

// "Writing |#####     | 40 %", redrawn in place.
void drawProgress(const FlashProgress& progress, std::ostream& err)
{
    constexpr int kBarWidth = 25; // half of avrdude's, as the whole run has two bars' worth
    const int filled = progress.percent * kBarWidth / 100;
    err << '\r' << (progress.verifying ? "Verifying" : "Writing  ") << " |" << std::string(filled, '#')
        << std::string(kBarWidth - filled, ' ') << "| " << progress.percent << " %" << std::flush;
}

} // namespace

void checkFlashOptions(const CommandLineOptions& options)
{
    if (!options.flashProgrammer) return;
    const Programmer& programmer = chosenProgrammer(*options.flashProgrammer);
    if (needsPort(programmer) && !options.port) {
        throw UsageError(sentence(SentenceKey::FlashPortNeeded, Language::English, {programmer.name}) +
                         " (--port)");
    }
    if (!needsPort(programmer) && options.port) {
        throw UsageError("--port is for a serial programmer (arduino, arduino-old), not " + std::string(programmer.name));
    }
}

void flashBoard(const CommandLineOptions& options, const FirmwareOptions& firmware, const std::string& hex,
                std::ostream& err, bool terminal)
{
    const TemporaryFile hexFile(std::filesystem::temp_directory_path() / kFlashedHexName);
    if (writeWhole(hexFile.descriptor(), hex) != 0) {
        throw Exception("Cannot write the .hex for avrdude to " + hexFile.path().string());
    }
    const FlashRequest request{&chosenProgrammer(*options.flashProgrammer), std::string(firmware.chip->mmcu),
                               options.port.value_or(""), hexFile.path().string()};
    const FlashRun run = runAvrdude(request, nullptr, [&](const FlashProgress& progress) {
        if (terminal) drawProgress(progress, err);
    });
    if (terminal) err << '\n';
    const std::string outcome =
        flashOutcomeText(run.failure, request, firmware.chip->name, run.signature, Language::English);
    if (run.failure != FlashFailure::None) {
        err << run.messages;
        throw Exception(outcome);
    }
    err << outcome << '\n';
}

void listPorts(std::ostream& out)
{
    for (const SerialPort& port : serialPorts()) {
        out << port.path;
        if (port.device != port.path) out << " -> " << port.device;
        out << '\n';
    }
}

} // namespace led::cli

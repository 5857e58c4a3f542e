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
#include <memory>
#include <ostream>
#include <system_error>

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

// hex in a new file of the temporary folder. A folder that cannot be had or
// written ends the run before avrdude, with the reason after the sentence.
std::unique_ptr<TemporaryFile> writeHexForAvrdude(const std::string& hex)
{
    std::string reason;
    try {
        auto file = std::make_unique<TemporaryFile>(std::filesystem::temp_directory_path() / kFlashedHexName);
        const int error = writeWhole(file->descriptor(), hex);
        if (error == 0) return file;
        reason = file->path().string() + ": " + std::generic_category().message(error);
    } catch (const std::system_error& error) { // std::filesystem::filesystem_error is one
        reason = error.what();
    }
    throw Exception(sentence(SentenceKey::FlashHexNotWritten, Language::English) + " (" + reason + ")");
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
    const std::unique_ptr<TemporaryFile> hexFile = writeHexForAvrdude(hex);
    const FlashRequest request{&chosenProgrammer(*options.flashProgrammer), std::string(firmware.chip->mmcu),
                               options.port.value_or(""), hexFile->path().string()};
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

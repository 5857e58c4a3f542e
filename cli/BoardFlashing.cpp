#include "cli/BoardFlashing.h"

#include "cli/Alternatives.h"
#include "cli/FirmwareFiles.h"
#include "core/Errors.h"
#include "core/firmware/Boards.h"
#include "core/flashing/FlashFailureText.h"
#include "core/flashing/FlashProgressText.h"
#include "core/flashing/FlashableHex.h"
#include "core/flashing/ProgrammerOffers.h"
#include "core/flashing/Programmers.h"
#include "core/sentences/Catalogue.h"
#include "host/files/TemporaryFile.h"
#include "host/files/TextFiles.h"
#include "host/files/WriteLoop.h"
#include "host/process/AvrdudeRun.h"
#include "host/serial/SerialPorts.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <stop_token>
#include <system_error>
#include <thread>

namespace led::cli {

namespace {

// The .hex avrdude reads, in the temporary folder; removed when done.
constexpr const char* kFlashedHexName = "ledcodegen-flash.hex";

const Programmer& namedProgrammer(const std::string& name)
{
    const Programmer* programmer = findProgrammer(name);
    if (!programmer) {
        throw UsageError("--flash needs " +
                         alternatives(programmers(), [](const Programmer& row) { return std::string(row.name); }) +
                         ", not '" + name + "'");
    }
    return *programmer;
}

// What --flash names, but on a board the first row, the Arduino bootloader,
// stands for the board's own: the Pro Minis' and the old Nano's at 57600.
const Programmer& chosenProgrammer(const CommandLineOptions& options, const BoardChoice& board)
{
    const Programmer& named = namedProgrammer(*options.flashProgrammer);
    const Programmer* own = bootloaderOf(board);
    return &named == &programmers().front() && own != nullptr ? *own : named;
}

// The run's phase and avrdude's bar, redrawn in place on one line:
// "Writing |#####      | 40 %"; while the bootloader is awaited, the
// seconds left, redrawn every second.
class TerminalProgress {
public:
    TerminalProgress(const FlashRequest& request, std::ostream& err)
        : request_(request), err_(err), ticker_([this](std::stop_token stop) { tick(stop); })
    {
    }

    void show(const FlashProgress& progress)
    {
        const std::lock_guard lock(mutex_);
        shown_ = progress;
        draw();
    }

private:
    void tick(const std::stop_token& stop)
    {
        std::unique_lock lock(mutex_);
        while (!wake_.wait_for(lock, stop, kCountdownTick, [&] { return stop.stop_requested(); })) {
            if (shown_.phase == FlashPhase::Connecting) draw();
        }
    }

    // With mutex_ held.
    void draw()
    {
        constexpr int kBarWidth = 25; // half of avrdude's, as the whole run has two bars' worth
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_);
        std::string line = flashPhaseText(shown_, request_, elapsed, Language::English);
        if (shown_.phase != FlashPhase::Connecting) {
            const int filled = shown_.percent * kBarWidth / 100;
            line += " |" + std::string(filled, '#') + std::string(kBarWidth - filled, ' ') + "| " +
                    std::to_string(shown_.percent) + " %";
        }
        // Spaces over what a longer line before left.
        widest_ = std::max(line.size(), widest_);
        err_ << '\r' << line << std::string(widest_ - line.size(), ' ') << std::flush;
    }

    static constexpr std::chrono::seconds kCountdownTick{1};

    const FlashRequest& request_;
    std::ostream& err_;
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::mutex mutex_;
    std::condition_variable_any wake_; // woken only by the stop: the ticker waits out its second
    FlashProgress shown_;
    std::size_t widest_ = 0;
    std::jthread ticker_; // last: started once the rest is in place
};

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

// Writes hex into board's chip with programmer and says how it ended.
void flash(const CommandLineOptions& options, const BoardChoice& board, const Programmer& programmer,
           const std::string& hex, std::ostream& err, bool terminal)
{
    const std::unique_ptr<TemporaryFile> hexFile = writeHexForAvrdude(hex);
    const ChipChoice& chip = chipOf(board);
    const FlashRequest request{&programmer, std::string(chip.mmcu), options.port.value_or(""),
                               hexFile->path().string()};
    std::optional<TerminalProgress> progress;
    if (terminal) progress.emplace(request, err);
    const FlashRun run = runAvrdude(request, nullptr, [&](const FlashProgress& now) {
        if (progress) progress->show(now);
    });
    if (progress) {
        progress.reset();
        err << '\n';
    }
    const std::string outcome =
        flashOutcomeText(run.failure, request, chip.name, run.signature, Language::English, ChoiceNaming::CommandLine);
    if (run.failure != FlashFailure::None) {
        err << run.messages;
        throw Exception(outcome);
    }
    err << outcome << '\n';
}

} // namespace

void checkFlashOptions(const CommandLineOptions& options)
{
    if (!options.flashProgrammer) return;
    const Programmer& programmer = namedProgrammer(*options.flashProgrammer);
    if (needsPort(programmer) && !options.port) {
        throw UsageError(sentence(SentenceKey::FlashPortNeeded, Language::English, {programmer.name}) +
                         " (--port)");
    }
    if (!needsPort(programmer) && options.port) {
        throw UsageError("--port is for a serial programmer (arduino, arduino-old), not " + std::string(programmer.name));
    }
}

void flashBoard(const CommandLineOptions& options, const std::string& hex, std::ostream& err, bool terminal)
{
    const BoardChoice& board = chosenBoard(options);
    flash(options, board, chosenProgrammer(options, board), hex, err, terminal);
}

void flashHexFile(const CommandLineOptions& options, std::ostream& err, bool terminal)
{
    checkFlashOptions(options);
    const BoardChoice& board = chosenBoard(options);
    const Programmer& programmer = chosenProgrammer(options, board);
    const std::string& path = *options.flashFile;
    const std::string hex = readWholeFile(path, kHexFileRead);
    const std::string refusal =
        flashableHexRefusal(hex, path, board, programmer, Language::English);
    if (!refusal.empty()) throw Exception(refusal);
    flash(options, board, programmer, hex, err, terminal);
}

void listPorts(ProgramStreams streams)
{
    const std::vector<SerialPort> ports = serialPorts();
    if (ports.empty()) streams.err << noSerialPortText(Language::English) << '\n';
    for (const SerialPort& port : ports) {
        streams.out << port.path;
        if (port.device != port.path) streams.out << " -> " << port.device;
        streams.out << '\n';
    }
}

} // namespace led::cli

// ledcodegen-cli --flash through the real avrdude into a simulated Uno
// (SimulatedUno.cpp, its own process behind a pseudo-terminal), and the
// failures a display builder meets, each ended in bounded time with its
// sentence. The programs, once flashed, are started by the board's
// bootloader and judged by their LED pins: the display program as
// DisplayPasses.h tells, the line-for-line one as LineProgramPasses.h does.
#include "DisplayPasses.h"
#include "LineProgramPasses.h"
#include "ScratchFolder.h"
#include "core/firmware/DisplayTable.h"
#include "core/firmware/FirmwareOptions.h"
#include "core/firmware/FirmwareProgram.h"
#include "core/firmware/IntelHex.h"
#include "core/pattern/PatternText.h"
#include "host/process/AvrdudeRun.h"
#include "host/process/ProcessRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <sstream>
#include <thread>
#include <spawn.h>
#include <stdlib.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Where a sketch may go on the Uno: below the bootloader.
constexpr std::size_t kApplicationFlash = 0x7E00;
// A run of the CLI builds the .hex and flashes it (about 3 s for the program
// here) or gives up on a silent board (two sync attempts, about 13 s).
constexpr std::chrono::seconds kCliClock{90};
// The Uno's clock, which the pins' record counts in.
constexpr std::uint32_t kUnoClockHz = 16'000'000;
// How long the board records the flashed program (simulated time, which
// follows the wall clock), and how long the test waits for it to end after
// the CLI: the bootloader starts the program some 20 ms after avrdude left.
constexpr int kRecordMilliseconds = 300;
constexpr std::chrono::seconds kRecordClock{30};

// The simulated Uno as a child process, ended (and its flash dumped) when the
// test is done with it.
class UnoProcess {
public:
    UnoProcess(const std::filesystem::path& dump, std::vector<std::string> options)
    {
        std::vector<std::string> arguments{LEDCODEGEN_SIMULATED_UNO, "--dump", dump.string()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        int ends[2];
        if (::pipe(ends) != 0) throw std::runtime_error("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, ends[0]);
        const int failure = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(ends[1]);
        if (failure != 0) throw std::runtime_error("cannot start the simulated Uno");
        port_ = portLine(ends[0]);
        ::close(ends[0]);
    }
    ~UnoProcess() { stop(); }
    UnoProcess(const UnoProcess&) = delete;
    UnoProcess& operator=(const UnoProcess&) = delete;

    const std::string& port() const { return port_; }

    // Waits until the board ends by itself (with --pins); false when it
    // still runs after limit.
    bool waitForEnd(std::chrono::seconds limit)
    {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (pid_ > 0 && std::chrono::steady_clock::now() < until) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) pid_ = -1;
            else std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return pid_ <= 0;
    }

    // Ends the board; it writes its flash to the dump file first.
    void stop()
    {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }

private:
    // "port /dev/pts/N", among simavr's own lines.
    static std::string portLine(int output)
    {
        std::string text;
        char c = 0;
        while (::read(output, &c, 1) == 1) {
            text += c;
            const std::size_t at = text.rfind("port /dev/");
            if (at != std::string::npos && text.back() == '\n') return text.substr(at + 5, text.size() - at - 6);
        }
        throw std::runtime_error("the simulated Uno named no port: " + text);
    }

    pid_t pid_ = -1;
    std::string port_;
};

class FlashThroughAvrdude : public ScratchFolder {
protected:
    // The line-for-line program for the Uno, built and flashed.
    led::ProcessRun flash(const std::string& port)
    {
        return runCli({"--firmware", "main.c", "--mcu", "ATmega328P", "--f-cpu", "16000000", "--hex", "main.hex",
                       "--flash", "arduino", "--port", port});
    }

    // ledcodegen-cli on the text HI at 600 rpm and 50 mm, with options.
    led::ProcessRun runCli(const std::vector<std::string>& options)
    {
        std::vector<std::string> arguments = {"--speed", "600", "--radius", "50", "--text", "HI"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return runCliWith(arguments);
    }

    led::ProcessRun runCliWith(std::vector<std::string> options)
    {
        options.insert(options.begin(), LEDCODEGEN_CLI_PATH);
        return led::runProcess(led::ProcessStart{options, folder()}, {kCliClock, 1 << 20});
    }

    // The board's flash against a .hex, with the gaps erased.
    void expectFlashHolds(const std::string& hexFile)
    {
        std::vector<std::uint8_t> expected = led::flashImage(led::readIntelHex(readFile(hexFile)));
        ASSERT_LT(expected.size(), kApplicationFlash);
        expected.resize(kApplicationFlash, 0xFF);
        const std::string flash = readFile(dump());
        ASSERT_EQ(flash.size(), kApplicationFlash);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), reinterpret_cast<const std::uint8_t*>(flash.data())));
    }

    std::filesystem::path dump() const { return folder() / "flash.bin"; }
};

std::string ended(const led::ProcessRun& run)
{
    return "end " + std::to_string(static_cast<int>(run.end)) + " status " + std::to_string(run.status) + "\n" +
           run.output;
}

TEST_F(FlashThroughAvrdude, TheBoardsFlashThenHoldsTheHexWithErasedGaps)
{
    UnoProcess uno(dump(), {});
    const led::ProcessRun run = flash(uno.port());
    uno.stop();
    ASSERT_EQ(run.end, led::ProcessEnd::Exited) << ended(run);
    ASSERT_EQ(run.status, 0) << ended(run);
    EXPECT_NE(run.output.find("ATmega328P's flash was written and verified"), std::string::npos) << run.output;
    expectFlashHolds("main.hex");
}

// The display program needs neither --firmware nor --hex to be flashed: the
// board then holds the .hex that --hex writes for the same settings.
TEST_F(FlashThroughAvrdude, TheDisplayProgramIsFlashedWithoutAnOutputFile)
{
    const std::vector<std::string> display = {"--target", "display", "--sync", "int0", "--sensor-angle", "30",
                                              "--mcu", "ATmega328P"};
    std::vector<std::string> written = display;
    written.insert(written.end(), {"--hex", "display.hex"});
    const led::ProcessRun hex = runCli(written);
    ASSERT_EQ(hex.status, 0) << ended(hex);

    UnoProcess uno(dump(), {});
    std::vector<std::string> flashed = display;
    flashed.insert(flashed.end(), {"--flash", "arduino", "--port", uno.port()});
    const led::ProcessRun run = runCli(flashed);
    uno.stop();
    ASSERT_EQ(run.end, led::ProcessEnd::Exited) << ended(run);
    ASSERT_EQ(run.status, 0) << ended(run);
    expectFlashHolds("display.hex");
}

// A .hex made before (as the web page downloads one) is flashed as it is,
// with no drawing, for the Uno whether it is named or taken by default; the
// phases of the run are not drawn where no terminal watches.
TEST_F(FlashThroughAvrdude, AnExistingHexIsFlashedAsItIs)
{
    const led::ProcessRun hex =
        runCli({"--target", "display", "--sync", "int0", "--sensor-angle", "30", "--board", "uno", "--hex", "d.hex"});
    ASSERT_EQ(hex.status, 0) << ended(hex);
    const std::vector<std::vector<std::string>> boards = {{"--board", "uno"}, {}};
    for (const std::vector<std::string>& board : boards) {
        UnoProcess uno(dump(), {});
        std::vector<std::string> arguments = {"--flash", "arduino", "--port", uno.port()};
        arguments.insert(arguments.end(), board.begin(), board.end());
        arguments.push_back("d.hex");
        const led::ProcessRun run = runCliWith(arguments);
        uno.stop();
        ASSERT_EQ(run.end, led::ProcessEnd::Exited) << ended(run);
        ASSERT_EQ(run.status, 0) << ended(run);
        EXPECT_NE(run.output.find("The ATmega328P's flash was written and verified."), std::string::npos)
            << run.output;
        EXPECT_EQ(run.output.find("Waiting for the bootloader"), std::string::npos) << run.output;
        expectFlashHolds("d.hex");
    }
}

// A program that fills most of the Uno's flash: writing it and reading it
// back take seconds each, so a run is seen in every phase. It is all NOPs,
// which run into the bootloader again once it starts them: the simulated
// chip never meets an instruction it cannot run.
std::string largeProgramHex()
{
    const std::vector<led::HexSegment> segments{{0, std::vector<std::uint8_t>(30'000, 0x00)}};
    return led::writeIntelHex(segments);
}

// What ledcodegen-cli wrote on a terminal as its standard error, and how it
// ended; nullopt when it still ran after limit (then it is killed).
struct TerminalRun {
    std::string shown;
    int status = -1;
};

std::optional<TerminalRun> runOnTerminal(std::vector<std::string> arguments, std::chrono::seconds limit)
{
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) throw std::runtime_error("no pty");
    arguments.insert(arguments.begin(), LEDCODEGEN_CLI_PATH);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, ::ptsname(master), O_RDWR | O_NOCTTY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int failure = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0) throw std::runtime_error("cannot start ledcodegen-cli");
    ::fcntl(master, F_SETFL, O_NONBLOCK);
    TerminalRun run;
    const auto until = std::chrono::steady_clock::now() + limit;
    int status = 0;
    bool ended = false;
    while (!ended && std::chrono::steady_clock::now() < until) {
        char chunk[4096];
        for (ssize_t count; (count = ::read(master, chunk, sizeof chunk)) > 0;) run.shown.append(chunk, count);
        ended = ::waitpid(pid, &status, WNOHANG) == pid;
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    char chunk[4096];
    for (ssize_t count; (count = ::read(master, chunk, sizeof chunk)) > 0;) run.shown.append(chunk, count);
    ::close(master);
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return std::nullopt;
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// On a terminal the CLI draws the run's phases in place, in their order,
// and ends once the board is flashed.
TEST_F(FlashThroughAvrdude, OnATerminalThePhasesAreDrawnInPlace)
{
    writeFile("large.hex", largeProgramHex());
    UnoProcess uno(dump(), {});
    const std::optional<TerminalRun> run =
        runOnTerminal({"--flash", "arduino", "--port", uno.port(), (folder() / "large.hex").string()}, kCliClock);
    uno.stop();
    ASSERT_TRUE(run) << "still running";
    EXPECT_EQ(run->status, 0) << run->shown;
    const std::size_t waiting = run->shown.find("\rWaiting for the bootloader: ");
    const std::size_t writing = run->shown.find("\rWriting |");
    const std::size_t verifying = run->shown.find("\rVerifying |");
    const std::size_t done = run->shown.find("The ATmega328P's flash was written and verified.");
    EXPECT_NE(waiting, std::string::npos) << run->shown;
    EXPECT_LT(waiting, writing) << run->shown;
    EXPECT_LT(writing, verifying) << run->shown;
    EXPECT_LT(verifying, done) << run->shown;
    EXPECT_NE(run->shown.find("| 100 %"), std::string::npos) << run->shown;
}

// What the board recorded of the flashed program: the index pulses (µs) and
// the LED pins' changes (cycles), both since the program started.
struct PinsRecord {
    std::vector<double> pulses;
    std::vector<PinChange> changes;
};

PinsRecord readPinsRecord(const std::string& text)
{
    PinsRecord record;
    std::istringstream lines(text);
    std::string kind;
    while (lines >> kind) {
        std::uint64_t cycle = 0;
        lines >> cycle;
        if (kind == "pulse") {
            record.pulses.push_back(static_cast<double>(cycle) * 1e6 / kUnoClockHz);
        } else {
            int row = 0;
            int lit = 0;
            lines >> row >> lit;
            record.changes.push_back({row, lit != 0, cycle});
        }
    }
    return record;
}

struct FlashedDisplayCase {
    const char* what;
    std::string rpm;                 // --speed: the typed speed, and the motor's
    std::vector<std::string> sync;   // the CLI's options for the pass start
    led::DisplayMode mode;
    double sensorAngle = 0;
    led::Rotation rotation = led::Rotation::Clockwise;
};

// The display program through --flash into the board, which then starts it
// from its bootloader: the flash holds the .hex that --hex writes, and the
// LED pins light the disc model's arcs turn after turn.
TEST_F(FlashThroughAvrdude, TheFlashedDisplayProgramLightsTheDiscModelsArcs)
{
    const FlashedDisplayCase cases[] = {
        {"typed speed 3000 rpm", "3000", {"--sync", "none"}, led::DisplayMode::TypedSpeed},
        {"measured at 2000 rpm, sensor 30 degrees, anticlockwise",
         "2000",
         {"--sync", "int0", "--sensor-angle", "30", "--anticlockwise"},
         led::DisplayMode::Measured,
         30,
         led::Rotation::Anticlockwise},
    };
    const led::LedPattern drawing = testDrawing();
    writeFile("drawing.txt", led::patternText(drawing));
    for (const FlashedDisplayCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> options = {"--speed", c.rpm, "--radius", "50", "--pattern", "drawing.txt",
                                            "--target", "display", "--mcu", "ATmega328P", "--f-cpu", "16000000"};
        options.insert(options.end(), c.sync.begin(), c.sync.end());
        std::vector<std::string> written = options;
        written.insert(written.end(), {"--hex", "display.hex"});
        const led::ProcessRun hex = runCliWith(written);
        ASSERT_EQ(hex.status, 0) << ended(hex);

        std::vector<std::string> board = {"--pins", "pins.txt", "--pins-ms", std::to_string(kRecordMilliseconds)};
        if (c.mode == led::DisplayMode::Measured) board.insert(board.end(), {"--motor-rpm", c.rpm});
        UnoProcess uno(dump(), board);
        std::vector<std::string> flashed = options;
        flashed.insert(flashed.end(), {"--flash", "arduino", "--port", uno.port()});
        const led::ProcessRun run = runCliWith(flashed);
        ASSERT_EQ(run.end, led::ProcessEnd::Exited) << ended(run);
        ASSERT_EQ(run.status, 0) << ended(run);
        const bool recorded = uno.waitForEnd(kRecordClock);
        uno.stop();
        ASSERT_TRUE(recorded) << "the bootloader did not start the program";
        expectFlashHolds("display.hex");

        const PinsRecord record = readPinsRecord(readFile(folder() / "pins.txt"));
        const double end = kRecordMilliseconds * 1000.0;
        const std::vector<Interval> intervals = litIntervals(record.changes, kUnoClockHz, end);
        led::DisplaySettings settings;
        settings.chip = led::findChip("ATmega328P");
        settings.clockHz = kUnoClockHz;
        settings.mode = c.mode;
        settings.typedRpm = std::stod(c.rpm);
        settings.radiusMm = 50;
        settings.sensorAngleDegrees = c.sensorAngle;
        settings.rotation = c.rotation;
        Passes passes;
        if (c.mode == led::DisplayMode::TypedSpeed) {
            passes = typedSpeedPasses(intervals, settings.typedRpm, end); // the drawing takes 110°
            settings.sensorAngleDegrees = 0;
        } else {
            passes = measuredPasses(record.pulses, settings, end);
        }
        // Turns enough to show the program at its pace, not just started.
        constexpr long kFewestLitPasses = 5;
        ASSERT_GE(std::count(passes.lit.begin(), passes.lit.end(), true), kFewestLitPasses)
            << record.pulses.size() << " pulses, " << record.changes.size() << " pin changes";
        EdgeErrors errors;
        judgePasses(passes, expectedArcs(drawing, settings), intervals, kUnoClockHz,
                    c.mode == led::DisplayMode::Measured, errors);
    }
}

// The line-for-line program for the Uno through --flash: once the bootloader
// starts it, every whole pass it makes lights the model's arcs in their order
// and at their times.
TEST_F(FlashThroughAvrdude, TheFlashedLineForLineProgramLightsTheModelsArcsInOrder)
{
    const led::LedPattern drawing = testDrawing();
    writeFile("drawing.txt", led::patternText(drawing));
    UnoProcess uno(dump(), {"--pins", "pins.txt", "--pins-ms", std::to_string(kRecordMilliseconds)});
    const led::ProcessRun run =
        runCliWith({"--speed", "600", "--radius", "50", "--pattern", "drawing.txt", "--firmware", "main.c", "--mcu",
                    "ATmega328P", "--f-cpu", "16000000", "--hex", "main.hex", "--flash", "arduino", "--port", uno.port()});
    ASSERT_EQ(run.end, led::ProcessEnd::Exited) << ended(run);
    ASSERT_EQ(run.status, 0) << ended(run);
    const bool recorded = uno.waitForEnd(kRecordClock);
    uno.stop();
    ASSERT_TRUE(recorded) << "the bootloader did not start the program";
    expectFlashHolds("main.hex");

    led::FirmwareOptions firmware;
    firmware.chip = led::findChip("ATmega328P");
    firmware.clockHz = kUnoClockHz;
    const led::DisplayModel model =
        led::writeFirmwareProgram("600", "50", drawing, led::DecimalSeparator::dot(), firmware).model;
    const double end = kRecordMilliseconds * 1000.0;
    const std::vector<Interval> intervals =
        litIntervals(readPinsRecord(readFile(folder() / "pins.txt")).changes, kUnoClockHz, end);
    const std::size_t perPass = model.arcs.size();
    const double firstStart = arcsInLightingOrder(model).front().startMicroseconds;
    // A pass of 30 columns at 600 rpm takes some 37 ms: the record holds
    // several, the last maybe cut short.
    constexpr int kFewestPasses = 3;
    int passes = 0;
    for (std::size_t from = 0; from + perPass <= intervals.size(); from += perPass) {
        const std::vector<Interval> pass(intervals.begin() + static_cast<long>(from),
                                         intervals.begin() + static_cast<long>(from + perPass));
        if (std::any_of(pass.begin(), pass.end(), [&](const Interval& lit) { return lit.end > end; })) break;
        ++passes;
        expectLineProgramPass(pass, pass.front().start - firstStart, model, kUnoClockHz,
                              "pass " + std::to_string(passes));
    }
    EXPECT_GE(passes, kFewestPasses) << intervals.size() << " intervals lit";
}

// The host's run reports the phases in their order, the share never going
// back, and ends verified at 100 %.
TEST_F(FlashThroughAvrdude, TheRunReportsItsPhasesInOrder)
{
    writeFile("large.hex", largeProgramHex());
    UnoProcess uno(dump(), {});
    const led::FlashRequest request{led::findProgrammer("arduino"), "atmega328p", uno.port(),
                                    (folder() / "large.hex").string()};
    std::vector<led::FlashProgress> seen;
    const led::FlashRun run = led::runAvrdude(request, nullptr, [&](const led::FlashProgress& progress) {
        seen.push_back(progress);
    });
    uno.stop();
    ASSERT_EQ(run.failure, led::FlashFailure::None) << run.messages;
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().phase, led::FlashPhase::Connecting);
    EXPECT_EQ(seen.front().percent, 0);
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_GE(static_cast<int>(seen[i].phase), static_cast<int>(seen[i - 1].phase)) << i;
        EXPECT_GE(seen[i].percent, seen[i - 1].percent) << i;
    }
    const auto phaseSeen = [&](led::FlashPhase phase) {
        return std::any_of(seen.begin(), seen.end(), [&](const led::FlashProgress& p) { return p.phase == phase; });
    };
    EXPECT_TRUE(phaseSeen(led::FlashPhase::Writing));
    EXPECT_TRUE(phaseSeen(led::FlashPhase::Verifying));
    EXPECT_EQ(seen.back().percent, 100);
}

struct CancelCase {
    const char* what;
    std::vector<std::string> board; // the simulated Uno's options
    led::FlashPhase cancelIn;       // the run is cancelled as soon as it reports this phase
    led::FlashFailure expected;
};

// What a cancel left in the chip is what avrdude had done by then.
TEST_F(FlashThroughAvrdude, ACancelSaysWhatTheChipWasLeftWith)
{
    writeFile("large.hex", largeProgramHex());
    const CancelCase cases[] = {
        {"waiting for a bootloader that never answers", {"--no-bootloader"}, led::FlashPhase::Connecting,
         led::FlashFailure::CancelledUntouched},
        {"writing", {}, led::FlashPhase::Writing, led::FlashFailure::Cancelled},
        {"reading back", {}, led::FlashPhase::Verifying, led::FlashFailure::CancelledUnverified},
    };
    for (const CancelCase& c : cases) {
        SCOPED_TRACE(c.what);
        UnoProcess uno(dump(), c.board);
        const led::FlashRequest request{led::findProgrammer("arduino"), "atmega328p", uno.port(),
                                        (folder() / "large.hex").string()};
        std::atomic<bool> cancel{false};
        const led::FlashRun run = led::runAvrdude(request, &cancel, [&](const led::FlashProgress& progress) {
            if (progress.phase == c.cancelIn) cancel = true;
        });
        uno.stop();
        EXPECT_EQ(run.failure, c.expected) << run.messages;
    }
}

struct FailureCase {
    const char* what;
    std::vector<std::string> board; // the simulated Uno's options; empty with noBoard
    const char* sentence;           // a part of the sentence that must end the run
};

TEST_F(FlashThroughAvrdude, FailuresEndInBoundedTimeWithTheirSentence)
{
    const FailureCase cases[] = {
        {"a port without a bootloader", {"--no-bootloader"}, "does not answer: check the port"},
        {"another chip", {"--signature", "1e9514"}, "has an ATmega328 (signature 0x1e9514), not the ATmega328P"},
        {"the board gone while writing", {"--gone-after", "300"}, "is missing, busy or gone"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        UnoProcess uno(dump(), c.board);
        const led::ProcessRun run = flash(uno.port());
        ASSERT_EQ(run.end, led::ProcessEnd::Exited) << ended(run);
        EXPECT_EQ(run.status, 1) << ended(run);
        EXPECT_NE(run.output.find(c.sentence), std::string::npos) << run.output;
    }
}

TEST_F(FlashThroughAvrdude, NothingOnThePort)
{
    // A pty that nobody serves: avrdude's syncs go unanswered.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const led::ProcessRun silent = flash(::ptsname(master));
    ::close(master);
    ASSERT_EQ(silent.end, led::ProcessEnd::Exited) << ended(silent);
    EXPECT_EQ(silent.status, 1);
    EXPECT_NE(silent.output.find("does not answer: check the port"), std::string::npos) << silent.output;

    // A plain file is no serial port.
    writeFile("not-a-port", "");
    const led::ProcessRun file = flash((folder() / "not-a-port").string());
    ASSERT_EQ(file.end, led::ProcessEnd::Exited) << ended(file);
    EXPECT_EQ(file.status, 1);
    EXPECT_NE(file.output.find("is missing, busy or gone"), std::string::npos) << file.output;
}

// A regular file as the temporary folder: the .hex avrdude would read cannot
// be written (whoever runs the test; root writes anywhere), so avrdude is
// never started.
TEST_F(FlashThroughAvrdude, AnUnwritableTemporaryFolderStopsTheRunBeforeAvrdude)
{
    writeFile("not-a-folder", "");
    const char* saved = std::getenv("TMPDIR");
    const std::optional<std::string> savedTemporaryFolder =
        saved != nullptr ? std::optional<std::string>(saved) : std::nullopt;
    ::setenv("TMPDIR", (folder() / "not-a-folder").c_str(), 1);
    const led::ProcessRun run = runCli({"--target", "display", "--sync", "int0", "--sensor-angle", "30", "--mcu",
                                        "ATmega328P", "--flash", "arduino", "--port", "/dev/null"});
    if (savedTemporaryFolder) ::setenv("TMPDIR", savedTemporaryFolder->c_str(), 1);
    else ::unsetenv("TMPDIR");
    ASSERT_EQ(run.end, led::ProcessEnd::Exited) << ended(run);
    EXPECT_EQ(run.status, 1) << ended(run);
    EXPECT_NE(run.output.find("Cannot write the .hex for avrdude to the temporary folder."), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("avrdude:"), std::string::npos) << run.output;
}

} // namespace

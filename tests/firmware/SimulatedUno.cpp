// An Arduino Uno on simavr for the flashing tests: an ATmega328P at 16 MHz
// with the Arduino bootloader (optiboot) at the top of its flash, its serial
// port behind a pseudo-terminal (simavr's uart_pty part). The program prints
//
//     port /dev/pts/N
//
// on its standard output and runs until SIGTERM or SIGINT, when it writes the
// flash to the --dump file. Simulated time follows the wall clock, so the
// bootloader's one-second wait and the serial line's speed are as on a board;
// held back by a busy machine, it drops behind rather than racing to catch up.
//
// A board's USB serial chip resets the processor when a program opens the
// port (DTR falls); a pty has no DTR, so every open of the pty's slave end
// (seen through inotify) resets the chip into the bootloader, with the reset
// flags the reset pin leaves (EXTRF), which is what makes optiboot wait for a
// programmer instead of starting the program.
//
// Options for the failures a programmer must report:
//   --bootloader FILE  the bootloader's .hex (the default is Debian's optiboot)
//   --no-bootloader    a chip without one: a program that ignores the port
//   --signature XXXXXX the three signature bytes the bootloader reports
//   --gone-after N     the board vanishes (the process ends, the pty with it)
//                      after N bytes came in from the port
//   --dump FILE        the flash from address 0 up to the bootloader, raw
//
// Options to see the flashed program at work, once the bootloader has
// started it (the program counter left the bootloader after bytes came in):
//   --pins FILE        the LED pins' edges (LedPinWatch.h) and the index
//                      pulses for --pins-ms of simulated time, written to
//                      FILE; then the board ends by itself, its flash dumped
//   --pins-ms N        how long to record (the default is 300 ms)
//   --motor-rpm N      a motor turning at N rpm: the index sensor pulls PD2
//                      low for 10 us once a turn, from 5 ms after the start
// FILE's lines, in cycles of the 16 MHz clock since the program started:
//   pulse CYCLE
//   led CYCLE ROW LIT      (ROW 0 is the top LED; LIT 1 or 0)

extern "C" {
#include <avr_uart.h>
#include <parts/uart_pty.h>
#include <sim_avr.h>
#include <sim_regbit.h>
}

#include "LedPinWatch.h"

#include "core/firmware/IntelHex.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/inotify.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::uint32_t kClockHz = 16'000'000; // the Uno's crystal
// The bootloader section of the Uno's fuses (BOOTSZ for 512 bytes, BOOTRST
// set): the reset vector and the end of what a sketch may take.
constexpr std::uint32_t kBootStart = 0x7E00;
// Debian's optiboot_atmega328.hex runs a few words past 0x8000 as it is
// built, so the simulated flash reaches further than the chip's 32 KiB.
constexpr std::uint32_t kSimulatedFlashEnd = 0xFFFF;
// "rjmp .-2": a program that loops forever and never reads the port.
constexpr std::uint8_t kEndlessLoop[] = {0xFF, 0xCF};
// How many instructions run between looks at the clock, the pty and signals.
constexpr int kStepsPerSlice = 2000;
// How far the chip may fall behind the wall clock on a busy machine before
// the rest is forgotten: racing through a longer backlog would squeeze the
// programmer's pauses in simulated time until the bootloader's one-second
// watchdog ran out in the middle of an upload.
constexpr std::chrono::duration<double> kLargestLag{0.02};
// The record of the flashed program: its default length, and the motor's
// pulses as a Hall sensor gives them, the first after the program's start-up.
constexpr double kDefaultRecordMilliseconds = 300;
constexpr double kPulseMicroseconds = 10;
constexpr double kFirstPulseMicroseconds = 5000;
constexpr double kMicrosecondsPerMinute = 60e6;

std::atomic<bool> stopRequested{false};
std::atomic<long> bytesIn{0};

void onStopSignal(int) { stopRequested = true; }

struct Options {
    std::string bootloader = LEDCODEGEN_OPTIBOOT_HEX;
    bool withBootloader = true;
    std::optional<std::uint32_t> signature;
    std::optional<long> goneAfter;
    std::string dump;
    std::string pins;
    double recordMilliseconds = kDefaultRecordMilliseconds;
    std::optional<double> motorRpm;
};

[[noreturn]] void usage(const std::string& why)
{
    std::cerr << "simulated-uno: " << why << "\n"
              << "usage: simulated-uno [--bootloader FILE | --no-bootloader] [--signature XXXXXX] "
                 "[--gone-after N] [--dump FILE] [--pins FILE [--pins-ms N] [--motor-rpm N]]\n";
    std::exit(2);
}

Options readOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage(name + " needs a value");
            return argv[++i];
        };
        if (name == "--bootloader") options.bootloader = value();
        else if (name == "--no-bootloader") options.withBootloader = false;
        else if (name == "--signature") options.signature = static_cast<std::uint32_t>(std::stoul(value(), nullptr, 16));
        else if (name == "--gone-after") options.goneAfter = std::stol(value());
        else if (name == "--dump") options.dump = value();
        else if (name == "--pins") options.pins = value();
        else if (name == "--pins-ms") options.recordMilliseconds = std::stod(value());
        else if (name == "--motor-rpm") options.motorRpm = std::stod(value());
        else usage("unknown option " + name);
    }
    return options;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// optiboot answers STK_READ_SIGN with three "ldi r24, K" each followed by an
// rcall of putch; the bytes of K sit in the instruction's two nibbles.
void patchSignature(std::vector<std::uint8_t>& flash, std::uint32_t signature)
{
    const std::uint8_t wanted[3] = {0x1E, 0x95, 0x0F};
    const auto isLdiR24 = [&](std::size_t at, std::uint8_t k) {
        return flash[at] == (0x80 | (k & 0x0F)) && flash[at + 1] == (0xE0 | (k >> 4));
    };
    for (std::size_t at = kBootStart; at + 12 <= flash.size(); at += 2) {
        if (isLdiR24(at, wanted[0]) && isLdiR24(at + 4, wanted[1]) && isLdiR24(at + 8, wanted[2])) {
            for (int i = 0; i < 3; ++i) {
                const auto k = static_cast<std::uint8_t>(signature >> (16 - 8 * i));
                flash[at + 4 * i] = static_cast<std::uint8_t>(0x80 | (k & 0x0F));
                flash[at + 4 * i + 1] = static_cast<std::uint8_t>(0xE0 | (k >> 4));
            }
            return;
        }
    }
    throw std::runtime_error("the bootloader's signature answer was not found");
}

std::vector<std::uint8_t> flashContents(const Options& options)
{
    std::vector<std::uint8_t> flash(kSimulatedFlashEnd + 1, 0xFF);
    if (!options.withBootloader) {
        std::copy(std::begin(kEndlessLoop), std::end(kEndlessLoop), flash.begin());
        return flash;
    }
    for (const led::HexSegment& segment : led::readIntelHex(readFile(options.bootloader))) {
        std::copy(segment.bytes.begin(), segment.bytes.end(), flash.begin() + segment.address);
    }
    if (options.signature) patchSignature(flash, *options.signature);
    return flash;
}

void onByteIn(avr_irq_t*, uint32_t, void*) { ++bytesIn; }

// The sleep of the simulated chip costs no wall-clock time here: the main
// loop keeps the pace.
void sleepNotAtAll(avr_t*, avr_cycle_count_t) {}

// What the flashed program does with the LED pins from the moment the
// bootloader starts it, with a motor's index pulses on PD2 when asked for.
class ProgramRecord {
public:
    ProgramRecord(avr_t* avr, double milliseconds, std::optional<double> motorRpm)
        : avr_(avr), pins_(avr), length_(cyclesOf(milliseconds * 1000))
    {
        if (motorRpm) turn_ = cyclesOf(kMicrosecondsPerMinute / *motorRpm);
    }

    // A reset from the pin means a programmer opened the port: whatever ran
    // before was not the program it is about to write.
    void restart()
    {
        start_.reset();
        bytesAtReset_ = bytesIn;
        pulses_.clear();
        pulseLow_ = false;
    }

    // Called after every instruction.
    void look()
    {
        if (!start_) {
            // The bootloader starts a program after a reset that the reset
            // pin did not cause, which comes after a programmer left. (Bytes
            // that came before the pin's reset was seen may find the old
            // program running; restart undoes such a start.)
            if (avr_->pc >= kBootStart || bytesIn == bytesAtReset_) return;
            start_ = avr_->cycle;
            std::cerr << "simulated-uno: the program started at " << std::hex << avr_->pc << std::dec << " after "
                      << bytesIn - bytesAtReset_ << " bytes\n";
            pins_.clear();
            nextPulse_ = *start_ + cyclesOf(kFirstPulseMicroseconds);
            if (turn_ != 0) setIndexPin(avr_, true); // the sensor's idle level
        }
        if (turn_ == 0 || done()) return;
        if (!pulseLow_ && avr_->cycle >= nextPulse_) {
            setIndexPin(avr_, false);
            pulses_.push_back(avr_->cycle - *start_);
            pulseLow_ = true;
        } else if (pulseLow_ && avr_->cycle >= nextPulse_ + cyclesOf(kPulseMicroseconds)) {
            setIndexPin(avr_, true);
            pulseLow_ = false;
            nextPulse_ += turn_;
        }
    }

    bool done() const { return start_ && avr_->cycle - *start_ >= length_; }

    void write(const std::string& path) const
    {
        std::ofstream out(path);
        for (const avr_cycle_count_t pulse : pulses_) out << "pulse " << pulse << "\n";
        if (start_) {
            for (const PinChange& change : pins_.changes())
                out << "led " << change.cycle - *start_ << " " << change.row << " " << (change.lit ? 1 : 0) << "\n";
        }
        if (!out) throw std::runtime_error("cannot write " + path);
    }

private:
    static avr_cycle_count_t cyclesOf(double microseconds)
    {
        return static_cast<avr_cycle_count_t>(microseconds * (kClockHz / 1e6));
    }

    avr_t* avr_;
    LedPinWatch pins_;
    avr_cycle_count_t length_;
    avr_cycle_count_t turn_ = 0; // no motor
    long bytesAtReset_ = 0;
    std::optional<avr_cycle_count_t> start_;
    avr_cycle_count_t nextPulse_ = 0;
    bool pulseLow_ = false;
    std::vector<avr_cycle_count_t> pulses_;
};

class Uno {
public:
    explicit Uno(const std::vector<std::uint8_t>& flash, bool withBootloader)
    {
        avr_ = avr_make_mcu_by_name("atmega328p");
        if (avr_ == nullptr) throw std::runtime_error("simavr knows no atmega328p");
        avr_->flashend = kSimulatedFlashEnd;
        avr_init(avr_);
        avr_->frequency = kClockHz;
        avr_->log = LOG_NONE;
        avr_->sleep = sleepNotAtAll;
        std::copy(flash.begin(), flash.end(), avr_->flash);
        avr_->codeend = kSimulatedFlashEnd;
        avr_->reset_pc = withBootloader ? kBootStart : 0;
        uart_pty_init(avr_, &pty_);
        uart_pty_connect(&pty_, '0');
        avr_irq_register_notify(avr_io_getirq(avr_, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_INPUT), onByteIn, nullptr);
        resetFromPin();
    }
    ~Uno()
    {
        uart_pty_stop(&pty_);
        avr_terminate(avr_);
    }
    Uno(const Uno&) = delete;
    Uno& operator=(const Uno&) = delete;

    std::string port() const { return pty_.pty.slavename; }

    // As the reset pin does: a reset with only EXTRF among the reset flags.
    void resetFromPin()
    {
        simulatedSeconds(); // counts the cycles before the reset
        avr_reset(avr_);
        avr_regbit_clear(avr_, avr_->reset_flags.porf);
        avr_regbit_clear(avr_, avr_->reset_flags.borf);
        avr_regbit_clear(avr_, avr_->reset_flags.wdrf);
        avr_regbit_set(avr_, avr_->reset_flags.extrf);
        if (record_) record_->restart();
    }

    // Records the flashed program's pins from now on.
    void recordProgram(double milliseconds, std::optional<double> motorRpm)
    {
        record_.emplace(avr_, milliseconds, motorRpm);
    }
    const std::optional<ProgramRecord>& record() const { return record_; }

    // Runs a slice of instructions; false once the chip stopped or crashed.
    bool runSlice()
    {
        for (int step = 0; step < kStepsPerSlice; ++step) {
            const int state = avr_run(avr_);
            if (state == cpu_Done || state == cpu_Crashed) return false;
            if (record_) record_->look();
        }
        return true;
    }

    // Seconds run since the start, across resets (which may restart the
    // chip's cycle count).
    double simulatedSeconds()
    {
        const avr_cycle_count_t now = avr_->cycle;
        cyclesRun_ += now >= lastCycle_ ? now - lastCycle_ : now;
        lastCycle_ = now;
        return static_cast<double>(cyclesRun_) / kClockHz;
    }

    void dump(const std::string& path) const
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(avr_->flash), kBootStart);
        if (!out) throw std::runtime_error("cannot write " + path);
    }

private:
    avr_t* avr_ = nullptr;
    uart_pty_t pty_{};
    std::optional<ProgramRecord> record_;
    avr_cycle_count_t lastCycle_ = 0;
    avr_cycle_count_t cyclesRun_ = 0;
};

// True when a program opened the pty's slave end since the last look.
bool portOpened(int watch)
{
    bool opened = false;
    alignas(inotify_event) char events[4096];
    for (;;) {
        const ssize_t count = ::read(watch, events, sizeof events);
        if (count <= 0) return opened;
        for (ssize_t at = 0; at < count;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            opened = opened || (event->mask & IN_OPEN) != 0;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::signal(SIGTERM, onStopSignal);
    std::signal(SIGINT, onStopSignal);
    try {
        const Options options = readOptions(argc, argv);
        Uno uno(flashContents(options), options.withBootloader);
        if (!options.pins.empty()) uno.recordProgram(options.recordMilliseconds, options.motorRpm);
        const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (watch < 0 || ::inotify_add_watch(watch, uno.port().c_str(), IN_OPEN) < 0) {
            throw std::runtime_error("cannot watch " + uno.port());
        }
        std::cout << "port " << uno.port() << std::endl;

        auto start = std::chrono::steady_clock::now();
        const double startSeconds = uno.simulatedSeconds();
        while (!stopRequested) {
            if (options.goneAfter && bytesIn >= *options.goneAfter) {
                std::cerr << "simulated-uno: gone after " << bytesIn << " bytes\n";
                std::_Exit(0); // no dump, no goodbye: as a board pulled out
            }
            if (portOpened(watch)) uno.resetFromPin();
            if (!uno.runSlice()) throw std::runtime_error("the chip stopped");
            if (uno.record() && uno.record()->done()) break;
            const std::chrono::duration<double> ahead =
                std::chrono::duration<double>(uno.simulatedSeconds() - startSeconds) -
                (std::chrono::steady_clock::now() - start);
            if (ahead.count() > 0) {
                std::this_thread::sleep_for(ahead);
            } else if (-ahead > kLargestLag) {
                start += std::chrono::duration_cast<std::chrono::steady_clock::duration>(-ahead - kLargestLag);
            }
        }
        if (!options.dump.empty()) uno.dump(options.dump);
        if (uno.record()) uno.record()->write(options.pins);
        // simavr's pty thread does not stop cleanly while a program still
        // holds the port; the process's end closes everything.
        std::cout.flush();
        std::_Exit(0);
    } catch (const std::exception& failure) {
        std::cerr << "simulated-uno: " << failure.what() << "\n";
        return 1;
    }
    return 0;
}

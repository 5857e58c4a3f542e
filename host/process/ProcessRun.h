#pragma once
// Runs another program and collects what it writes, bounded: the one way this
// program starts a process, for the picture decoder (PictureDecoderRun.h) and
// for the AVR toolchain (HexBuild.h). The program is started with an
// argument vector, never through a shell, in a process group of its own, so
// that ending it also ends whatever it started (avr-gcc's cc1 and as).
//
// Every run is bounded by its caller's values: a time on the clock, the
// bytes of output it may give, and a cancel flag that another thread may set.
// Past any of them the whole process group is killed (SIGKILL) and waited
// for, and the run says which bound ended it; no process is left behind.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace led {

struct ProcessLimits {
    std::chrono::milliseconds clock;  // time on the clock from the start to the end of the run
    std::size_t outputBytes;          // the most output kept; more ends the run
    // Address space and processor time (RLIMIT_AS, RLIMIT_CPU) of the
    // process; none leaves the run's own limits.
    std::optional<std::uint64_t> memoryBytes = std::nullopt;
    std::optional<int> processorSeconds = std::nullopt; // the soft limit (SIGXCPU); one second more kills (SIGKILL)
};

// What the process reads and where its errors go.
struct ProcessStart {
    // arguments[0] is the program: a path when it holds a slash, else looked
    // up on PATH.
    std::vector<std::string> arguments;
    std::filesystem::path folder = {}; // the working folder; empty for this process's own
    int input = -1;               // a descriptor to read as the standard input; -1 for /dev/null
    bool errorsWithOutput = true; // standard error into the output, interleaved; false: to /dev/null
};

enum class ProcessEnd {
    Exited,        // status holds the exit status
    Signalled,     // status holds the signal (e.g. SIGXCPU at the processor limit)
    NotStarted,    // status holds the error number: no such program, or it could not be run
    TimeLimit,     // killed at limits.clock
    OutputLimit,   // killed when its output passed limits.outputBytes
    Cancelled,     // killed when the cancel flag was set
};

struct ProcessRun {
    ProcessEnd end = ProcessEnd::NotStarted;
    int status = 0;
    std::string output; // what it wrote, at most limits.outputBytes
};

// Starts the program and waits for it within the limits. cancel, when given,
// is looked at about every 50 ms; setting it from another thread ends the
// process. Never throws for the process's sake (only std::bad_alloc); safe
// to call from any thread. onOutput, when given, is called on this thread
// with all the output kept so far each time more arrives (for progress).
ProcessRun runProcess(const ProcessStart& start, const ProcessLimits& limits,
                      const std::atomic<bool>* cancel = nullptr,
                      const std::function<void(const std::string&)>& onOutput = {});

} // namespace led

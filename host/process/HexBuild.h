#pragma once
// The firmware program built into a .hex with the free AVR toolchain:
// avr-gcc -mmcu=... -DF_CPU=... -Os, then avr-objcopy -O ihex. The sketch is
// built against Debian's Arduino core (arduino-core-avr), as the Arduino
// build does. Each tool runs with an argument vector and no shell, in a
// fresh temporary folder that is removed afterwards.
//
// Running programs is no business of the platform-free core, so this is the
// host's; the window and the command line both link it. A build blocks
// until the tools end: the window runs it off its user-interface thread and
// may cancel it. Each tool's run is bounded (host/process/ProcessRun.h) by
// kToolTimeLimit and kToolOutputLimit, so a tool that hangs or loops ends
// the build as Failed, with the limit named in the messages.

#include "core/sentences/Language.h"
#include "core/firmware/FirmwareOptions.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>

namespace led {

enum class HexBuildOutcome {
    Built,
    ToolchainMissing,   // avr-gcc or avr-objcopy is not installed
    ArduinoCoreMissing, // a sketch, and no Arduino core where Debian puts it
    Failed,             // a tool failed or passed a limit; messages holds what it said
    Cancelled,          // the cancel flag was set; the running tool was ended
};

struct HexBuild {
    HexBuildOutcome outcome = HexBuildOutcome::Failed;
    std::string hex;      // Built: the Intel HEX text
    std::string messages; // the tools' own output (warnings, or the errors of a failed build)
};

// The time one tool may run: avr-gcc compiles each of these files, the
// Arduino core's largest included, in seconds; 120 s leaves room for a slow
// or busy machine many times over, and still ends a hung compiler within two
// minutes rather than never.
inline constexpr std::chrono::seconds kToolTimeLimit{120};
// The output one tool may give: its messages for a program of a few hundred
// lines fit in kilobytes; past a mebibyte it is looping.
inline constexpr std::size_t kToolOutputLimit = 1024 * 1024;

// Debian's Arduino core for AVR boards.
inline constexpr const char* kArduinoCoreFolder = "/usr/share/arduino/hardware/arduino/avr";

// Builds programText for options' target, chip and clock. When cancel is
// given and becomes true (from another thread), the running tool is ended
// at once and the build is Cancelled. What the build itself adds to the
// tools' messages (a tool stopped at its limit, no temporary folder) is in
// language, the front end's.
HexBuild buildHex(const std::string& programText, const FirmwareOptions& options,
                  const std::atomic<bool>* cancel = nullptr, Language language = Language::English);

// The same in folder, which must exist; leaves the program, firmware.elf and
// firmware.hex there (for tests that run the .elf on a simulator).
HexBuild buildHexIn(const std::filesystem::path& folder, const std::string& programText,
                    const FirmwareOptions& options, const std::atomic<bool>* cancel = nullptr,
                    Language language = Language::English);

// Why there is no .hex, naming the Debian packages to install
// (ToolchainMissing, ArduinoCoreMissing) or saying that the build failed
// (Failed) or was cancelled (Cancelled); empty for Built. The English text continues "Cannot build
// FILE: ", the Russian one is a sentence of its own.
std::string hexBuildProblem(HexBuildOutcome outcome, Language language);

} // namespace led
